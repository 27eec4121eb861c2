\set ON_ERROR_STOP on
-- sale_margins gives each sale its cost at the average cost of what came in up to it, as its
-- embedded twin in tests/services/analytics/ does, newest first and nothing of another account.
\o /dev/null
create function pg_temp.margin_books(owner uuid) returns void language plpgsql as $$
declare
    tea bigint;
    spices bigint;
    s1 bigint;
    s2 bigint;
begin
    insert into public.products (user_id, product_name, category) values (owner, 'Tea', 'Beverages')
        returning id into tea;
    insert into public.products (user_id, product_name, category) values (owner, 'Cumin', 'Spices')
        returning id into spices;
    insert into public.sales (user_id, voucher_number, voucher_date, account, total_amount,
        total_item_amount) values (owner, 'S-1', '2024-04-14T11:00:00', 'Till', 100, 100)
        returning id into s1;
    insert into public.sales (user_id, voucher_number, voucher_date, account, total_amount,
        total_item_amount) values (owner, 'S-2', '2024-04-15T11:00:00', 'Rao', 50, 50)
        returning id into s2;
    insert into public.sales (user_id, voucher_number, voucher_date, account, total_amount)
        values (owner, 'S-3', null, 'Rao', 7);
    insert into public.sale_items (user_id, sale_id, product_name, qty, amount) values
        (owner, s1, 'Tea', 5, 100), (owner, s2, 'Cumin', 1, 50);
    insert into public.stock_transactions (user_id, transaction_type, product_name,
        total_units_quantity, rate, total_units_value, transaction_date, sale_id) values
        (owner, 'purchase', 'Tea', 5, 12, 60, '2024-04-12T09:00:00', null),
        (owner, 'SALE', 'Tea', -5, 20, 100, '2024-04-14T11:00:00', s1::text),
        (owner, 'purchase', 'Tea', 5, 30, 150, '2024-04-16T09:00:00', null),
        (owner, 'purchase', 'Cumin', 10, 30, 300, '2024-04-10T09:00:00', null),
        (owner, 'sale', 'Cumin', -1, 50, 50, '2024-04-15T11:00:00', s2::text);
end $$;
select pg_temp.margin_books('00000000-0000-0000-0000-0000000000a7');
select pg_temp.margin_books('00000000-0000-0000-0000-0000000000b8');
\o

set role authenticated;
set request.jwt.claim.sub = '00000000-0000-0000-0000-0000000000b8';
do $$
declare
    actual text;
begin
    select string_agg(concat_ws(' ', voucher_number, coalesce(voucher_date, '-'), account,
            total_amount, item_amount, cost), '|')
        into actual from public.sale_margins();
    if actual is distinct from 'S-2 2024-04-15T11:00:00 Rao 50.00 50.00 30.00|S-1 2024-04-14T11:00:00 Till 100.00 100.00 60.00|S-3 - Rao 7.00 0.00 0'
        then
        raise exception 'sale_margins: %', actual;
    end if;
    select string_agg(voucher_number, '|') into actual from public.sale_margins('Spices');
    if actual is distinct from 'S-2' then
        raise exception 'sale_margins by category: %', actual;
    end if;
    -- A period keeps its days' sales (a stamp on its last day too) at the costs of every
    -- movement before; the undated sale is of no period.
    select string_agg(concat_ws(' ', voucher_number, cost), '|')
        into actual from public.sale_margins(null, '2024-04-14', '2024-04-14');
    if actual is distinct from 'S-1 60.00' then
        raise exception 'sale_margins of a day: %', actual;
    end if;
    select string_agg(voucher_number, '|') into actual
        from public.sale_margins(p_from => '2024-04-15');
    if actual is distinct from 'S-2' then
        raise exception 'sale_margins from a day: %', actual;
    end if;
    select string_agg(voucher_number, '|') into actual
        from public.sale_margins(p_to => '2024-04-14');
    if actual is distinct from 'S-1' then
        raise exception 'sale_margins to a day: %', actual;
    end if;
end $$;
reset role;

-- A stored date is a day when it reads as one the way the application reads it; else none.
do $$
declare
    c record;
begin
    for c in select * from (values ('2024-04-02', '2024-04-02'::date),
            ('2024-04-02T10:00:00.000', '2024-04-02'), (' 2024-04-02 10:00:00 ', '2024-04-02'),
            ('2024-04-02T10:00:00+05:30', '2024-04-02'), ('2024-02-30', null), ('soon', null),
            ('2024-04-02T25:00:00', null), ('', null), (null, null)) as t(stored, day)
    loop
        if public.sale_day(c.stored) is distinct from c.day then
            raise exception 'sale_day(%): %', c.stored, public.sale_day(c.stored);
        end if;
    end loop;
end $$;

\set ON_ERROR_STOP on
-- The figure procedures over the books of tests/fixtures/cloud/aggregate_books.json give the
-- fixture's figures to its owner, whatever the other account holds; the embedded backend's test
-- reads the same file.
\set books `cat :'fixtures'/aggregate_books.json`
\o /dev/null
select set_config('torvane.books', :'books', false);

create function pg_temp.fill(owner uuid, books jsonb) returns void language plpgsql as $$
declare
    r jsonb;
    l jsonb;
    i jsonb;
    made bigint;
begin
    for r in select * from jsonb_array_elements(books->'accounts') loop
        insert into public.accounts (user_id, account_name, account_type, group_account)
            values (owner, r->>'name', r->>'type', r->>'group');
    end loop;
    for r in select * from jsonb_array_elements(books->'vouchers') loop
        insert into public.transactions (user_id, voucher_no, voucher_type, transaction_date,
                total_debit, total_credit)
            values (owner, r->>'no', coalesce(r->>'type', 'JOURNAL'), r->>'date',
                (select coalesce(sum((x->>'debit')::numeric), 0)
                    from jsonb_array_elements(r->'lines') x),
                (select coalesce(sum((x->>'credit')::numeric), 0)
                    from jsonb_array_elements(r->'lines') x))
            returning id into made;
        for l in select * from jsonb_array_elements(r->'lines') loop
            insert into public.transaction_entries
                (user_id, transaction_id, account, account_id, debit_amount, credit_amount)
            values (owner, made, l->>'account',
                case when coalesce((l->>'unlinked')::boolean, false) then null
                     else (select a.id from public.accounts a
                           where a.user_id = owner and a.account_name = l->>'account') end,
                coalesce((l->>'debit')::numeric, 0), coalesce((l->>'credit')::numeric, 0));
        end loop;
    end loop;
    for r in select * from jsonb_array_elements(books->'sales') loop
        insert into public.sales (user_id, voucher_number, voucher_date, account, total_item_amount,
            cgst_amount, sgst_amount, igst_amount, total_amount)
        values (owner, r->>'no', r->>'date', r->>'party', (r->>'taxable')::numeric,
            coalesce((r->>'cgst')::numeric, 0), coalesce((r->>'sgst')::numeric, 0),
            coalesce((r->>'igst')::numeric, 0), (r->>'total')::numeric)
        returning id into made;
        for i in select * from jsonb_array_elements(r->'items') loop
            insert into public.sale_items (user_id, sale_id, product_name, qty, unit, amount)
                values (owner, made, i->>'product', (i->>'qty')::numeric, i->>'unit',
                    (i->>'amount')::numeric);
        end loop;
    end loop;
    for r in select * from jsonb_array_elements(books->'purchases') loop
        insert into public.purchases (user_id, voucher_number, voucher_date, party,
            total_item_amount, cgst_amount, sgst_amount, igst_amount, total_amount)
        values (owner, r->>'no', r->>'date', r->>'party', (r->>'taxable')::numeric,
            coalesce((r->>'cgst')::numeric, 0), coalesce((r->>'sgst')::numeric, 0),
            coalesce((r->>'igst')::numeric, 0), (r->>'total')::numeric)
        returning id into made;
        for i in select * from jsonb_array_elements(r->'items') loop
            insert into public.purchase_items (user_id, purchase_id, product_name, qty, unit, amount)
                values (owner, made, i->>'product', (i->>'qty')::numeric, i->>'unit',
                    (i->>'amount')::numeric);
        end loop;
    end loop;
    for r in select * from jsonb_array_elements(coalesce(books->'stock', '[]')) loop
        insert into public.stock_transactions (user_id, product_name, transaction_type,
            total_units_quantity, rate, total_units_value, transaction_date, sale_id)
        values (owner, r->>'product', r->>'type', (r->>'qty')::numeric, (r->>'rate')::numeric,
            (r->>'value')::numeric, r->>'date',
            (select s.id::text from public.sales s
             where s.user_id = owner and s.voucher_number = r->>'sale'));
    end loop;
    for r in select * from jsonb_array_elements(coalesce(books->'loans', '[]')) loop
        insert into public.loans (user_id, voucher_no, loan_amount, emi)
            values (owner, r->>'no', (r->>'amount')::numeric, (r->>'emi')::numeric);
    end loop;
end $$;

select pg_temp.fill('00000000-0000-0000-0000-0000000000b2',
    current_setting('torvane.books')::jsonb->'books'->'other');
select pg_temp.fill('00000000-0000-0000-0000-0000000000a1',
    current_setting('torvane.books')::jsonb->'books'->'owner');
\o

set role authenticated;
set request.jwt.claim.sub = '00000000-0000-0000-0000-0000000000a1';
do $$
declare
    c jsonb;
    args text;
    actual jsonb;
begin
    for c in select * from jsonb_array_elements(current_setting('torvane.books')::jsonb->'cases')
    loop
        -- An account id is written as the account's name, as the rows write it.
        select coalesce(string_agg(case when key = 'p_account_id'
                then format('%I => (select a.id from public.accounts a where a.account_name = %L)',
                    key, value #>> '{}')
                else format('%I => %L', key, value #>> '{}') end, ', '), '')
            into args from jsonb_each(c->'params');
        execute format('select coalesce(jsonb_agg(to_jsonb(x) - ''ordinality'' '
            'order by x.ordinality), ''[]'') from public.%I(%s) with ordinality x',
            c->>'procedure', args) into actual;
        -- An account id reads as the account's name, as the fixture writes it.
        select coalesce(jsonb_agg(case when j ? 'account_id' then (j - 'account_id')
                || jsonb_build_object('linked', j->'account_id' <> 'null'::jsonb,
                    'account', coalesce((select to_jsonb(a.account_name) from public.accounts a
                        where a.id = (j->>'account_id')::bigint), j->'account'))
                else j end order by n), '[]')
            into actual from jsonb_array_elements(actual) with ordinality t(j, n);
        if actual is distinct from c->'rows' then
            raise exception 'FAIL: % %: got % expected %',
                c->>'procedure', c->'params', actual, c->'rows';
        end if;
    end loop;
end $$;

-- Signed out, no figures at all.
reset role;
set role anon;
do $$
begin
    perform * from public.account_totals();
    raise exception 'FAIL: anon reads account totals';
exception when insufficient_privilege then null;
end $$;

\set ON_ERROR_STOP on
-- The statement procedures name each line's other side from its voucher's kept sides: after
-- every change of the lines and their vouchers they name what the voucher's lines themselves
-- give, and books whose sides were never kept get them when the schema is applied.
\o /dev/null
-- Lines as [account, entry_order]; "~name" names an account without its id, "-name" carries its
-- id without a name. Each voucher's lines are written by one statement.
create function pg_temp.sides_lines(owner uuid, voucher bigint, lines jsonb) returns void
language sql as $$
    insert into public.transaction_entries (user_id, transaction_id, account, account_id,
        entry_order, debit_amount)
    select owner, voucher, case when l->>0 like '-%' then '' else ltrim(l->>0, '~') end,
        case when l->>0 not like '~%' then (select a.id from public.accounts a
            where a.user_id = owner and a.account_name = ltrim(l->>0, '-')) end,
        (l->>1)::int, 1
    from jsonb_array_elements(lines) l;
$$;
create function pg_temp.sides_books(owner uuid) returns void
language plpgsql as $$
declare
    made bigint;
    v record;
begin
    insert into public.accounts (user_id, account_name)
        select owner, n from unnest(array['Cash', 'Bank', 'Sales', 'Rent']) n;
    for v in select * from (values
        ('V1', '[["Cash", 0], ["Sales", 1]]'),
        ('V2', '[["Sales", 2], ["Bank", 1], ["Cash", 0]]'),
        ('V3', '[["Cash", 0], ["Cash", 1], ["~cash", 2], ["Rent", 3]]'),
        ('V4', '[["Cash", 0], ["", 1], ["Rent", 2]]'),
        ('V5', '[["Bank", 0], ["Rent", 1], ["Sales", 2]]')
    ) as t(no, lines) loop
        insert into public.transactions (user_id, voucher_no, transaction_date)
            values (owner, v.no, '2024-04-05T10:00:00.000') returning id into made;
        perform pg_temp.sides_lines(owner, made, v.lines::jsonb);
    end loop;
end $$;
select pg_temp.sides_books('00000000-0000-0000-0000-0000000000ed');
select pg_temp.sides_books('00000000-0000-0000-0000-0000000000ee');
\o

-- Per account, "voucher: other side" of each of its lines, as the statement procedures answer
-- (whole, or a page at a time) or as the lines give it: the first line of the voucher by
-- (entry_order, id) that names an account without the line's id, its name when it carries one.
create function pg_temp.sides_of(p_how text) returns text language sql as $$
    select coalesce(string_agg(a.account_name || ' ' || s.sides, '|' order by a.account_name), '')
    from public.accounts a
    cross join lateral (
        select string_agg(x.voucher_no || ': ' || coalesce(x.other_account, ''), ','
            order by x.voucher_no, coalesce(x.other_account, '')) as sides
        from (
            select l.voucher_no, l.other_account from public.account_statement_lines(a.id) l
            where p_how = 'lines'
            union all
            select p.voucher_no, p.other_account
            from public.account_statement_page(a.id, null, null, 0, 1000) p
            where p_how = 'page'
            union all
            select t.voucher_no, o.other_account
            from public.transaction_entries e
            join public.transactions t on t.id = e.transaction_id
            left join lateral (
                select case when f.account_id is not null then f.account end as other_account
                from public.transaction_entries f
                where f.transaction_id = e.transaction_id and f.user_id = auth.uid()
                    and f.account_id is distinct from e.account_id
                    and coalesce(f.account, '') <> ''
                order by f.entry_order, f.id
                limit 1) o on true
            where p_how = 'books' and e.user_id = auth.uid() and e.account_id = a.id
        ) x
    ) s
    where a.user_id = auth.uid() and s.sides is not null
$$;
create function pg_temp.expect_sides(p_change text) returns void
language plpgsql as $$
begin
    if pg_temp.sides_of('lines') is distinct from pg_temp.sides_of('books')
            or pg_temp.sides_of('page') is distinct from pg_temp.sides_of('books') then
        raise exception 'sides after %: % and % expected %', p_change, pg_temp.sides_of('lines'),
            pg_temp.sides_of('page'), pg_temp.sides_of('books');
    end if;
end $$;
create function pg_temp.voucher(p_no text) returns bigint language sql as $$
    select id from public.transactions where voucher_no = p_no and user_id = auth.uid()
$$;
create function pg_temp.cash_sides() returns text language sql as $$
    select split_part(split_part(pg_temp.sides_of('lines'), 'Cash ', 2), '|', 1)
$$;

set role authenticated;
set request.jwt.claim.sub = '00000000-0000-0000-0000-0000000000ed';
do $$
declare
    bank bigint := (select id from public.accounts
        where account_name = 'Bank' and user_id = auth.uid());
begin
    perform pg_temp.expect_sides('nothing yet');
    if pg_temp.cash_sides() is distinct from 'V1: Sales,V2: Bank,V3: ,V3: ,V4: Rent' then
        raise exception 'Cash at the start: %', pg_temp.cash_sides();
    end if;
    perform pg_temp.sides_lines(auth.uid(), pg_temp.voucher('V1'), '[["Rent", -1]]');
    perform pg_temp.expect_sides('a line added before the others');
    update public.transaction_entries set entry_order = 9
        where transaction_id = pg_temp.voucher('V2') and account = 'Bank';
    perform pg_temp.expect_sides('the lines reordered');
    update public.transaction_entries set account = 'Bank', account_id = bank
        where transaction_id = pg_temp.voucher('V5') and account = 'Rent';
    perform pg_temp.expect_sides('a line given another account');
    update public.transaction_entries set account = ''
        where transaction_id = pg_temp.voucher('V5') and account = 'Bank';
    perform pg_temp.expect_sides('a line''s name emptied');
    update public.transaction_entries set account = 'Bank of Goa' where account_id = bank;
    perform pg_temp.expect_sides('an account renamed on its lines');
    delete from public.transaction_entries
        where transaction_id = pg_temp.voucher('V4') and account = 'Cash';
    perform pg_temp.expect_sides('the first named line removed');
    update public.transaction_entries set transaction_id = pg_temp.voucher('V1')
        where transaction_id = pg_temp.voucher('V3') and account = 'Rent';
    perform pg_temp.expect_sides('a line moved to another voucher');
    delete from public.transactions where voucher_no = 'V2';
    perform pg_temp.expect_sides('a voucher deleted with its lines');
    begin
        delete from public.transaction_entries
            where transaction_id = pg_temp.voucher('V1') and account = 'Sales';
        raise exception 'stop';
    exception when raise_exception then null;
    end;
    perform pg_temp.expect_sides('a unit failing half-way');
    insert into public.transactions (voucher_no, transaction_date, first_line_id,
            first_account_id, first_side, second_line_id, second_side)
        select n, '2024-04-05T10:00:00.000', first_line_id, first_account_id, first_side,
            second_line_id, second_side
        from public.transactions, unnest(array['V7', 'V8']) n where voucher_no = 'V1';
    perform pg_temp.sides_lines(auth.uid(), pg_temp.voucher('V7'), '[["Sales", 0], ["Cash", 1]]');
    perform pg_temp.sides_lines(auth.uid(), pg_temp.voucher('V8'), '[["-Cash", 0]]');
    perform pg_temp.expect_sides('a voucher copied with the sides of another');
    update public.transactions set first_side = 'Sales', second_side = first_side
        where voucher_no = 'V1';
    perform pg_temp.expect_sides('sides written by a client');
    if pg_temp.cash_sides() is distinct from 'V1: Rent,V3: ,V3: ,V7: Sales,V8: ' then
        raise exception 'Cash at the end: %', pg_temp.cash_sides();
    end if;
end $$;
-- The other owner's sides moved with none of it.
set request.jwt.claim.sub = '00000000-0000-0000-0000-0000000000ee';
do $$
begin
    perform pg_temp.expect_sides('another owner''s changes');
end $$;
reset role;

-- Books from before the sides were kept: until the schema is applied again the statement reads
-- what the vouchers hold, then every voucher has its sides.
\o /dev/null
drop trigger voucher_sides_lines on public.transaction_entries;
drop trigger voucher_sides_vouchers_changed on public.transactions;
update public.transactions set first_line_id = null, first_account_id = null,
    first_side = null, second_line_id = null, second_side = null;
\o
set role authenticated;
set request.jwt.claim.sub = '00000000-0000-0000-0000-0000000000ed';
do $$
begin
    if pg_temp.sides_of('lines') = pg_temp.sides_of('books') then
        raise exception 'the statement did not read the vouchers'' sides';
    end if;
end $$;
reset role;
\o /dev/null
\i :fixtures/schema.sql
\o
set role authenticated;
set request.jwt.claim.sub = '00000000-0000-0000-0000-0000000000ed';
do $$
begin
    perform pg_temp.expect_sides('the schema applied again');
end $$;
reset role;

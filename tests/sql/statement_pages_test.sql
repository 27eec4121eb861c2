\set ON_ERROR_STOP on
-- account_statement_summary and account_statement_page give a statement's figures and its rows
-- a page at a time in statement order (day, type rank, then as written), each with what the
-- period moved before it, as their embedded twins do, and count the dates they cannot order;
-- account_statement_breakdown sums the statement by month and by type.
\o /dev/null
create function pg_temp.paged_books(owner uuid) returns bigint
language plpgsql as $$
declare
    cash bigint;
    sales bigint;
    made bigint;
    v record;
begin
    insert into public.accounts (user_id, account_name) values (owner, 'Cash')
        returning id into cash;
    insert into public.accounts (user_id, account_name) values (owner, 'Sales')
        returning id into sales;
    for v in select * from (values
        (1, 'OB', 'ADJUSTMENT', '2025-05-20T09:00:00.000', 100.0, 0.0),
        (2, 'A', 'PAYMENT', '2025-06-01T10:00:00.000', 0.0, 10.0),
        (3, 'B', 'SALE', '2025-06-01T10:00:00.000', 20.0, 0.0),
        (4, 'C', 'Sales', '2025-06-01T10:00:00.000', 5.0, 0.0),
        (5, 'D', 'RECEIPT', '2025-06-02T08:00:00.000', 1.25, 0.0),
        (6, 'E', 'JOURNAL', '2025-06-03T18:00:00.000', 7.0, 0.0)
    ) as t(n, no, kind, day, debit, credit) loop
        insert into public.transactions (user_id, voucher_no, voucher_type, transaction_date)
            values (owner, v.no, v.kind, v.day) returning id into made;
        insert into public.transaction_entries (user_id, transaction_id, account, account_id,
            entry_order, debit_amount, credit_amount, created_at)
        values (owner, made, 'Cash', cash, 0, v.debit, v.credit,
                '2025-07-01 10:00:00'::timestamp + v.n * interval '1 second'),
            (owner, made, 'Sales', sales, 1, v.credit, v.debit,
                '2025-07-01 10:00:00'::timestamp + v.n * interval '1 second');
    end loop;
    return cash;
end $$;
select set_config('torvane.paged_cash',
    pg_temp.paged_books('00000000-0000-0000-0000-0000000000c4')::text, false);
\o

set role authenticated;
set request.jwt.claim.sub = '00000000-0000-0000-0000-0000000000c4';
do $$
declare
    cash bigint := current_setting('torvane.paged_cash')::bigint;
    figures record;
    actual text;
    c record;
begin
    select * into figures from public.account_statement_summary(cash, '2025-06-01',
        '2025-06-03T12:00:00.000');
    if (figures.opening, figures.debits, figures.credits, figures.lines, figures.irregular,
            figures.first_day, figures.last_day)
        is distinct from (100.0::numeric, 26.25::numeric, 10.0::numeric, 4::bigint, 0::bigint,
            '2025-06-01', '2025-06-02') then
        raise exception 'account_statement_summary: %', figures;
    end if;
    for c in select * from (values
        (0, 10, 'B 0.00 Sales|C 20.00 Sales|A 25.00 Sales|D 15.00 Sales'),
        (1, 2, 'C 20.00 Sales|A 25.00 Sales'),
        (3, 5, 'D 15.00 Sales'),
        (4, 5, '')
    ) as t(p_offset, p_limit, expected) loop
        select coalesce(string_agg(voucher_no || ' ' || moved_before::numeric(15, 2) || ' '
                || other_account,
                '|' order by n), '')
            into actual
            from public.account_statement_page(cash, '2025-06-01', '2025-06-03T12:00:00.000',
                c.p_offset, c.p_limit)
                with ordinality x(transaction_id, debit_amount, credit_amount, short_narration,
                    transaction_date, voucher_type, voucher_no, long_narration, other_account,
                    moved_before, n);
        if actual is distinct from c.expected then
            raise exception 'account_statement_page from %: %', c.p_offset, actual;
        end if;
    end loop;
    -- Without bounds the statement is the whole history, from no opening.
    select string_agg(voucher_no, '|' order by n) into actual
        from public.account_statement_page(cash) with ordinality x(transaction_id,
            debit_amount, credit_amount, short_narration, transaction_date, voucher_type,
            voucher_no, long_narration, other_account, moved_before, n);
    if actual is distinct from 'OB|B|C|A|D|E' then
        raise exception 'account_statement_page unbounded: %', actual;
    end if;
end $$;

-- The breakdown sums the whole history by month and by type, each in statement order.
do $$
declare
    actual text;
begin
    select string_agg(kind || ' ' || label || ' ' || debit::numeric(15, 2) || ' '
            || credit::numeric(15, 2) || ' ' || lines, '|' order by n)
        into actual
        from public.account_statement_breakdown(current_setting('torvane.paged_cash')::bigint)
            with ordinality x(kind, label, debit, credit, lines, n);
    if actual is distinct from 'month 2025-05 100.00 0.00 1|month 2025-06 33.25 10.00 5|'
            || 'type ADJUSTMENT 100.00 0.00 1|type SALE 20.00 0.00 1|type Sales 5.00 0.00 1|'
            || 'type PAYMENT 0.00 10.00 1|type RECEIPT 1.25 0.00 1|type JOURNAL 7.00 0.00 1' then
        raise exception 'account_statement_breakdown: %', actual;
    end if;
end $$;
reset role;

-- A day the calendar lacks near the period and no date at all are counted as ones the store
-- cannot order; such a day long before the period is not. A bill's day without a time is a
-- plain date, at its first moment.
insert into public.transactions (user_id, voucher_no, voucher_type, transaction_date)
    values ('00000000-0000-0000-0000-0000000000c4', 'F', 'JOURNAL', '2025-06-00'),
        ('00000000-0000-0000-0000-0000000000c4', 'G', 'JOURNAL', '2024-01-00'),
        ('00000000-0000-0000-0000-0000000000c4', 'H', 'JOURNAL', null);
insert into public.transaction_entries (user_id, transaction_id, account, account_id, debit_amount)
    select t.user_id, t.id, 'Cash', current_setting('torvane.paged_cash')::bigint, 1
    from public.transactions t where t.voucher_no in ('F', 'G', 'H')
        and t.user_id = '00000000-0000-0000-0000-0000000000c4';
set role authenticated;
do $$
declare
    odd bigint;
begin
    select irregular into odd from public.account_statement_summary(
        current_setting('torvane.paged_cash')::bigint, '2025-06-01', '2025-06-03T12:00:00.000');
    if odd is distinct from 2::bigint then
        raise exception 'account_statement_summary irregular: %', odd;
    end if;
    if public.is_plain_local_time('2025-02-29T10:00:00.000')
        or not public.is_plain_local_time('2025-06-02')
        or public.is_plain_local_time('2025-02-29')
        or public.statement_moment('2025-06-02') <> '2025-06-02T00:00:00.000'
        or public.statement_moment('2025-06-02T10:00:00.000') <> '2025-06-02T10:00:00.000'
        or not public.is_plain_local_time('2024-02-29T10:00:00.000')
        or public.is_plain_local_time('0000-01-01T10:00:00.000')
        or public.is_plain_local_time('2025-06-01T10:00:00.000Z') then
        raise exception 'is_plain_local_time';
    end if;
end $$;
reset role;

-- A bill's day without a time is its first moment: a sale at that moment goes before it, though
-- the sale's text sorts after the day's.
insert into public.accounts (user_id, account_name)
    values ('00000000-0000-0000-0000-0000000000e7', 'Cash');
insert into public.transactions (user_id, voucher_no, voucher_type, transaction_date)
    values ('00000000-0000-0000-0000-0000000000e7', 'P', 'PURCHASE', '2025-06-02'),
        ('00000000-0000-0000-0000-0000000000e7', 'S', 'SALE', '2025-06-02T00:00:00.000');
insert into public.transaction_entries (user_id, transaction_id, account, account_id,
    debit_amount, created_at)
    select t.user_id, t.id, 'Cash', a.id, case t.voucher_no when 'P' then 3 else 4 end,
        '2025-07-01 10:00:00'::timestamp
            + case t.voucher_no when 'P' then 1 else 2 end * interval '1 second'
    from public.transactions t join public.accounts a on a.user_id = t.user_id
    where t.user_id = '00000000-0000-0000-0000-0000000000e7';
set role authenticated;
set request.jwt.claim.sub = '00000000-0000-0000-0000-0000000000e7';
do $$
declare
    cash bigint := (select id from public.accounts
        where user_id = auth.uid() and account_name = 'Cash');
    odd bigint;
    actual text;
begin
    select irregular into odd from public.account_statement_summary(cash, '2025-06-01',
        '2025-06-03T12:00:00.000');
    select string_agg(voucher_no || ' ' || moved_before::numeric(15, 2), '|' order by n)
        into actual
        from public.account_statement_page(cash, '2025-06-01', '2025-06-03T12:00:00.000')
            with ordinality x(transaction_id, debit_amount, credit_amount, short_narration,
                transaction_date, voucher_type, voucher_no, long_narration, other_account,
                moved_before, n);
    if odd is distinct from 0::bigint or actual is distinct from 'S 0.00|P 4.00' then
        raise exception 'a bill''s day: irregular %, page %', odd, actual;
    end if;
end $$;
reset role;
set request.jwt.claim.sub = '00000000-0000-0000-0000-0000000000c4';

-- The breakdown reads the kept cells; after every change of the lines and their vouchers it
-- reads as the lines themselves sum, and books whose cells were never kept get them when the
-- schema is applied.
create function pg_temp.breakdown_text(p_account bigint) returns text language sql as $$
    select coalesce(string_agg(kind || ' ' || label || ' ' || debit::numeric(15, 2) || ' '
            || credit::numeric(15, 2) || ' ' || lines, '|' order by n), '')
    from public.account_statement_breakdown(p_account)
        with ordinality x(kind, label, debit, credit, lines, n)
$$;
create function pg_temp.breakdown_of_lines(p_account bigint) returns text language sql as $$
    with own as (
        select coalesce(left(t.transaction_date, 7), '') as month,
            coalesce(t.voucher_type, '') as type,
            coalesce(e.debit_amount, 0) as debit, coalesce(e.credit_amount, 0) as credit,
            row_number() over (order by t.transaction_date collate "C",
                case lower(t.voucher_type) when 'sales' then 1 when 'sale' then 1
                    when 'purchase' then 2 when 'rental' then 3 when 'rental_deposit' then 4
                    when 'journal' then 5 when 'receipt' then 6 when 'payment' then 7
                    else 999 end,
                e.created_at, e.id) as place
        from public.transaction_entries e
        join public.transactions t on t.id = e.transaction_id and t.user_id = auth.uid()
        where e.user_id = auth.uid() and e.account_id = p_account
    ), groups as (
        select 'month' as kind, month as label, sum(debit) as debit, sum(credit) as credit,
            count(*) as lines, min(place) as first
        from own group by month
        union all
        select 'type', type, sum(debit), sum(credit), count(*), min(place)
        from own group by type
    )
    select coalesce(string_agg(kind || ' ' || label || ' ' || debit::numeric(15, 2) || ' '
            || credit::numeric(15, 2) || ' ' || lines, '|' order by kind, first), '')
    from groups
$$;
create function pg_temp.expect_breakdown_as_the_lines(p_change text) returns void
language plpgsql as $$
declare
    cash bigint := current_setting('torvane.paged_cash')::bigint;
begin
    if pg_temp.breakdown_text(cash) is distinct from pg_temp.breakdown_of_lines(cash) then
        raise exception 'account_statement_breakdown after %: % expected %', p_change,
            pg_temp.breakdown_text(cash), pg_temp.breakdown_of_lines(cash);
    end if;
end $$;

set role authenticated;
do $$
declare
    cash bigint := current_setting('torvane.paged_cash')::bigint;
    sales bigint := (select id from public.accounts where account_name = 'Sales');
    made bigint;
begin
    perform pg_temp.expect_breakdown_as_the_lines('nothing yet');
    update public.transactions set transaction_date = '2025-07-09T10:00:00.000'
        where voucher_no = 'D';
    perform pg_temp.expect_breakdown_as_the_lines('a voucher moving to another month');
    update public.transactions set voucher_type = 'RECEIPT' where voucher_no = 'B';
    perform pg_temp.expect_breakdown_as_the_lines('a type changing');
    update public.transaction_entries set debit_amount = 3.5
        where account_id = cash
            and transaction_id = (select id from public.transactions where voucher_no = 'C');
    perform pg_temp.expect_breakdown_as_the_lines('an amount changing');
    update public.transaction_entries set account_id = sales, account = 'Sales'
        where account_id = cash
            and transaction_id = (select id from public.transactions where voucher_no = 'E');
    perform pg_temp.expect_breakdown_as_the_lines('a line moving to another account');
    insert into public.transactions (voucher_no, voucher_type, transaction_date)
        values ('Z', 'PURCHASE', '2025-06-01T09:00:00.000') returning id into made;
    insert into public.transaction_entries (transaction_id, account, account_id, debit_amount)
        values (made, 'Cash', cash, 2);
    perform pg_temp.expect_breakdown_as_the_lines('another type first on a day');
    delete from public.transaction_entries
        where account_id = cash
            and transaction_id = (select id from public.transactions where voucher_no = 'A');
    perform pg_temp.expect_breakdown_as_the_lines('a line deleted');
    delete from public.transactions where voucher_no = 'OB';
    perform pg_temp.expect_breakdown_as_the_lines('a voucher deleted with its lines');
    update public.transactions set transaction_date = null where voucher_no = 'C';
    perform pg_temp.expect_breakdown_as_the_lines('a voucher losing its date');
    update public.transactions set transaction_date = '' where voucher_no = 'Z';
    perform pg_temp.expect_breakdown_as_the_lines('a voucher dated with nothing');
    begin
        delete from public.transactions where voucher_no = 'B';
        raise exception 'stop';
    exception when raise_exception then null;
    end;
    perform pg_temp.expect_breakdown_as_the_lines('a unit failing half-way');
    if pg_temp.breakdown_text(cash) is distinct from 'month  6.50 0.00 3|'
            || 'month 2024-01 1.00 0.00 1|month 2025-06 21.00 0.00 2|month 2025-07 1.25 0.00 1|'
            || 'type PURCHASE 2.00 0.00 1|type JOURNAL 3.00 0.00 3|type RECEIPT 21.25 0.00 2|'
            || 'type Sales 3.50 0.00 1' then
        raise exception 'account_statement_breakdown at the end: %', pg_temp.breakdown_text(cash);
    end if;
end $$;
reset role;
\o /dev/null
drop trigger account_type_days_lines on public.transaction_entries;
update public.account_type_days set lines = lines + 5;
\i :fixtures/schema.sql
\o
set role authenticated;
do $$
begin
    perform pg_temp.expect_breakdown_as_the_lines('the schema applied again');
end $$;
reset role;

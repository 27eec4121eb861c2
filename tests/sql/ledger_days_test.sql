\set ON_ERROR_STOP on
-- account_totals and account_bill_dates read the kept day cells; after every change of the
-- lines and their vouchers they answer as the lines themselves sum, and books whose cells were
-- never kept get them when the schema is applied.
\o /dev/null
create function pg_temp.days_books(owner uuid) returns void
language plpgsql as $$
declare
    made bigint;
    v record;
begin
    insert into public.accounts (user_id, account_name)
        select owner, n from unnest(array['Cash', 'Sales', 'Asha', 'Ravi']) n;
    for v in select * from (values
        ('A', '2025-06-01T10:00:00.000', 'Asha', 100.0, 'Sales'),
        ('B', '2025-06-01T18:00:00.000', 'Asha', 50.0, 'Sales'),
        ('C', '2025-06-02T09:00:00.000', 'Cash', 120.0, 'Asha'),
        ('D', '2025-06-03T09:00:00.000', 'Ravi', 0.0, 'Sales'),
        ('E', null, 'Ravi', 40.0, 'Cash')
    ) as t(no, day, debited, amount, credited) loop
        insert into public.transactions (user_id, voucher_no, transaction_date)
            values (owner, v.no, v.day) returning id into made;
        insert into public.transaction_entries (user_id, transaction_id, account, account_id,
            debit_amount, credit_amount)
        select owner, made, a.account_name, a.id,
            case when a.account_name = v.debited then v.amount else 0 end,
            case when a.account_name = v.credited then v.amount else 0 end
        from public.accounts a
        where a.user_id = owner and a.account_name in (v.debited, v.credited);
    end loop;
end $$;
select pg_temp.days_books('00000000-0000-0000-0000-0000000000c5');
select pg_temp.days_books('00000000-0000-0000-0000-0000000000c6');
\o

-- A row of either procedure as the ledger shows it: the account's name, then its figures.
create function pg_temp.label(p_id bigint, p_name text) returns text language sql as $$
    select coalesce((select a.account_name from public.accounts a where a.id = p_id),
        '~' || p_name)
$$;
create function pg_temp.totals_text(p_from date, p_to date) returns text language sql as $$
    select coalesce(string_agg(pg_temp.label(account_id, account) || ' '
            || debit_amount::numeric(15, 2) || ' ' || credit_amount::numeric(15, 2) || ' '
            || entries, '|' order by n), '')
    from public.account_totals(p_from, p_to) with ordinality x(account_id, account,
        debit_amount, credit_amount, entries, n)
$$;
create function pg_temp.totals_of_lines(p_from date, p_to date) returns text language sql as $$
    select coalesce(string_agg(pg_temp.label(account_id, account) || ' '
            || debit::numeric(15, 2) || ' ' || credit::numeric(15, 2) || ' ' || entries, '|'
            order by account_id nulls last, account collate "C"), '')
    from (
        select e.account_id, case when e.account_id is null then e.account end as account,
            coalesce(sum(e.debit_amount), 0) as debit, coalesce(sum(e.credit_amount), 0) as credit,
            count(*) filter (where coalesce(e.debit_amount, 0) > 0
                or coalesce(e.credit_amount, 0) > 0) as entries
        from public.transaction_entries e
        join public.transactions t on t.id = e.transaction_id
        where e.user_id = auth.uid() and (e.account_id is not null or coalesce(e.account, '') <> '')
            and (coalesce(p_from, p_to) is null
                or t.transaction_date >= coalesce(to_char(p_from, 'YYYY-MM-DD'), '0'))
            and (p_to is null or t.transaction_date < to_char(p_to + 1, 'YYYY-MM-DD'))
        group by 1, 2
    ) s
$$;
create function pg_temp.bill_dates_text() returns text language sql as $$
    select coalesce(string_agg(concat_ws(' ', pg_temp.label(account_id, account),
            debit_amount::numeric(15, 2), credit_amount::numeric(15, 2),
            coalesce(oldest_open_debit, '-'), coalesce(oldest_open_credit, '-'),
            coalesce(last_debit, '-'), coalesce(last_credit, '-')), '|' order by n), '')
    from public.account_bill_dates() with ordinality x(account_id, account, debit_amount,
        credit_amount, oldest_open_debit, oldest_open_credit, last_debit, last_credit, n)
$$;
-- Bills aged first in first out over the dated lines, day by day.
create function pg_temp.bill_dates_of_lines() returns text language sql as $$
    with days as (
        select e.account_id, case when e.account_id is null then e.account end as account,
            left(t.transaction_date, 10) as day, coalesce(sum(e.debit_amount), 0) as debit,
            coalesce(sum(e.credit_amount), 0) as credit
        from public.transaction_entries e
        join public.transactions t on t.id = e.transaction_id
        where e.user_id = auth.uid() and (e.account_id is not null or coalesce(e.account, '') <> '')
            and coalesce(t.transaction_date, '') <> ''
        group by 1, 2, 3
    ), running as (
        select d.*, sum(d.debit) over upto as debits_to, sum(d.credit) over upto as credits_to,
            sum(d.debit) over whole as debits, sum(d.credit) over whole as credits
        from days d
        window whole as (partition by d.account_id, d.account),
            upto as (partition by d.account_id, d.account order by d.day collate "C")
    ), aged as (
        select r.account_id, r.account, max(r.debits) as debits, max(r.credits) as credits,
            min(case when r.debits_to > r.credits then r.day end collate "C") as open_debit,
            min(case when r.credits_to > r.debits then r.day end collate "C") as open_credit,
            max(case when r.debit > 0 then r.day end collate "C") as last_debit,
            max(case when r.credit > 0 then r.day end collate "C") as last_credit
        from running r group by 1, 2
    )
    select coalesce(string_agg(concat_ws(' ', pg_temp.label(account_id, account),
            debits::numeric(15, 2), credits::numeric(15, 2), coalesce(open_debit, '-'),
            coalesce(open_credit, '-'), coalesce(last_debit, '-'), coalesce(last_credit, '-')),
            '|' order by account_id nulls last, account collate "C"), '')
    from aged
$$;
create function pg_temp.expect_as_the_lines(p_change text) returns void
language plpgsql as $$
declare
    p record;
begin
    for p in select * from (values (null::date, null::date), (null, '2025-06-01'),
            ('2025-06-01', '2025-06-02'), ('2025-06-02', null), ('2025-06-04', null)) x(f, t)
    loop
        if pg_temp.totals_text(p.f, p.t) is distinct from pg_temp.totals_of_lines(p.f, p.t) then
            raise exception 'account_totals(%, %) after %: % expected %', p.f, p.t, p_change,
                pg_temp.totals_text(p.f, p.t), pg_temp.totals_of_lines(p.f, p.t);
        end if;
    end loop;
    if pg_temp.bill_dates_text() is distinct from pg_temp.bill_dates_of_lines() then
        raise exception 'account_bill_dates after %: % expected %', p_change,
            pg_temp.bill_dates_text(), pg_temp.bill_dates_of_lines();
    end if;
end $$;

set role authenticated;
set request.jwt.claim.sub = '00000000-0000-0000-0000-0000000000c5';
do $$
declare
    asha bigint := (select id from public.accounts where account_name = 'Asha');
    ravi bigint := (select id from public.accounts where account_name = 'Ravi');
    made bigint;
begin
    perform pg_temp.expect_as_the_lines('nothing yet');
    if pg_temp.totals_text(null, null) is distinct from 'Cash 120.00 40.00 2|'
            || 'Sales 0.00 150.00 2|Asha 150.00 120.00 3|Ravi 40.00 0.00 1' then
        raise exception 'account_totals at the start: %', pg_temp.totals_text(null, null);
    end if;
    insert into public.transactions (voucher_no, transaction_date)
        values ('F', '2025-06-01T12:00:00.000') returning id into made;
    insert into public.transaction_entries (transaction_id, account, account_id, debit_amount,
            credit_amount)
        values (made, 'Asha', asha, 0, 30), (made, 'Asha', asha, 0, 0),
            (made, ' asha ', null, 30, 0), (made, '', null, 5, 0);
    perform pg_temp.expect_as_the_lines('a voucher posted with a line by name and an empty one');
    update public.transaction_entries set debit_amount = 75
        where account_id = asha
            and transaction_id = (select id from public.transactions where voucher_no = 'B');
    perform pg_temp.expect_as_the_lines('an amount changing');
    update public.transaction_entries set account_id = ravi, account = 'Ravi'
        where account_id = asha
            and transaction_id = (select id from public.transactions where voucher_no = 'A');
    perform pg_temp.expect_as_the_lines('a line moving to another account');
    update public.transaction_entries set account_id = null, account = 'Walk-in'
        where account_id = ravi
            and transaction_id = (select id from public.transactions where voucher_no = 'D');
    perform pg_temp.expect_as_the_lines('a line losing its account id');
    update public.transaction_entries
        set transaction_id = (select id from public.transactions where voucher_no = 'E')
        where account = ' asha ';
    perform pg_temp.expect_as_the_lines('a line moving to another voucher');
    update public.transactions set transaction_date = '2025-06-04T08:00:00.000'
        where voucher_no = 'C';
    perform pg_temp.expect_as_the_lines('a voucher moving to another day');
    update public.transactions set transaction_date = '2025-06-04T20:00:00.000'
        where voucher_no = 'C';
    perform pg_temp.expect_as_the_lines('a voucher moving within its day');
    update public.transactions set transaction_date = null where voucher_no = 'B';
    perform pg_temp.expect_as_the_lines('a voucher losing its date');
    update public.transactions set transaction_date = '' where voucher_no = 'E';
    perform pg_temp.expect_as_the_lines('a voucher dated with nothing');
    update public.transactions set transaction_date = '2025-06-02T10:00:00.000'
        where voucher_no = 'B';
    perform pg_temp.expect_as_the_lines('a voucher dated again');
    delete from public.transaction_entries
        where account_id = asha and credit_amount = 0
            and transaction_id = (select id from public.transactions where voucher_no = 'F');
    perform pg_temp.expect_as_the_lines('a line deleted');
    delete from public.transactions where voucher_no = 'A';
    perform pg_temp.expect_as_the_lines('a voucher deleted with its lines');
    begin
        delete from public.transactions where voucher_no = 'C';
        raise exception 'stop';
    exception when raise_exception then null;
    end;
    perform pg_temp.expect_as_the_lines('a unit failing half-way');
    if pg_temp.totals_text(null, null) is distinct from 'Cash 120.00 40.00 2|'
            || 'Sales 0.00 50.00 1|Asha 75.00 150.00 3|Ravi 40.00 0.00 1|'
            || '~ asha  30.00 0.00 1|~Walk-in 0.00 0.00 0' then
        raise exception 'account_totals at the end: %', pg_temp.totals_text(null, null);
    end if;
    if pg_temp.bill_dates_text() is distinct from 'Cash 120.00 0.00 2025-06-04 - 2025-06-04 -|'
            || 'Sales 0.00 50.00 - 2025-06-02 - 2025-06-02|'
            || 'Asha 75.00 150.00 - 2025-06-04 2025-06-02 2025-06-04|'
            || '~Walk-in 0.00 0.00 - - - -' then
        raise exception 'account_bill_dates at the end: %', pg_temp.bill_dates_text();
    end if;
end $$;
-- The other owner's cells moved with none of it.
set request.jwt.claim.sub = '00000000-0000-0000-0000-0000000000c6';
do $$
begin
    perform pg_temp.expect_as_the_lines('another owner''s changes');
end $$;
reset role;

\o /dev/null
drop trigger ledger_days_lines on public.transaction_entries;
update public.ledger_days set lines = lines + 5, debit = debit + 1;
\i :fixtures/schema.sql
\o
set role authenticated;
set request.jwt.claim.sub = '00000000-0000-0000-0000-0000000000c5';
do $$
begin
    perform pg_temp.expect_as_the_lines('the schema applied again');
end $$;
reset role;

\set ON_ERROR_STOP on
-- account_statement_lines gives the lines of one account with their voucher's header and the
-- account of the voucher's first named other line when that line carries an id, as its embedded
-- twin in tests/cloud/ does over the same vouchers, and nothing of another account.
\o /dev/null
create function pg_temp.statement_books(owner uuid, others_cash bigint) returns bigint
language plpgsql as $$
declare
    ids jsonb := '{}';
    name text;
    made bigint;
    v record;
    l jsonb;
begin
    foreach name in array array['Cash', 'Bank', 'Sales', 'Rent'] loop
        insert into public.accounts (user_id, account_name) values (owner, name)
            returning id into made;
        ids := ids || jsonb_build_object(name, made);
    end loop;
    ids := ids || jsonb_build_object('', ids->'Bank');
    -- Lines as [account, carries its id, entry_order], written at one moment per voucher.
    for v in select * from (values
        ('L1', '2024-04-05 10:00:02', '[["Cash", true, 0], ["Sales", true, 1]]'),
        ('L2', '2024-04-05 10:00:03', '[["Cash", true, 0], ["cash ", false, 1], ["Bank", true, 2]]'),
        ('L3', '2024-04-05 10:00:01', '[["Petty", false, 0], ["Cash", true, 1]]'),
        ('L4', '2024-04-05 10:00:04', '[["Cash", true, 0], ["Cash", true, 1]]'),
        ('L5', '2024-04-05 10:00:05', '[["Cash", true, 0], ["", true, 1], ["Rent", true, 2]]'),
        ('L6', '2024-04-05 10:00:06', '[["Sales", true, 2], ["Bank", true, 1], ["Cash", true, 0]]'),
        ('L7', '2024-04-05 10:00:07', '[["Sales", true, 0], ["Rent", true, 1]]')
    ) as t(no, written, lines) loop
        insert into public.transactions (user_id, voucher_no, voucher_type, transaction_date,
            long_narration) values (owner, v.no, 'JOURNAL', '2024-04-05T10:00:00.000', 'by ' || v.no)
            returning id into made;
        for l in select * from jsonb_array_elements(v.lines::jsonb) loop
            insert into public.transaction_entries (user_id, transaction_id, account, account_id,
                entry_order, debit_amount, credit_amount, created_at)
            values (owner, made, l->>0,
                case when (l->>1)::boolean then (ids->>(l->>0))::bigint end,
                (l->>2)::int, 1.5, 0, v.written::timestamp);
        end loop;
    end loop;
    -- Another owner's line that carries this owner's Cash id.
    if others_cash is not null then
        insert into public.transactions (user_id, voucher_no, voucher_type, transaction_date)
            values ('00000000-0000-0000-0000-0000000000c2', 'X1', 'JOURNAL', '2024-04-05')
            returning id into made;
        insert into public.transaction_entries (user_id, transaction_id, account, account_id,
            created_at) values ('00000000-0000-0000-0000-0000000000c2', made, 'Cash', others_cash,
            '2024-04-05 10:00:00'), ('00000000-0000-0000-0000-0000000000c2', made, 'Rent', null,
            '2024-04-05 10:00:00');
    end if;
    return (ids->>'Cash')::bigint;
end $$;
select set_config('torvane.cash',
    pg_temp.statement_books('00000000-0000-0000-0000-0000000000c1', null)::text, false);
select pg_temp.statement_books('00000000-0000-0000-0000-0000000000c2',
    current_setting('torvane.cash')::bigint);
\o

set role authenticated;
set request.jwt.claim.sub = '00000000-0000-0000-0000-0000000000c1';
do $$
declare
    actual text;
    first record;
begin
    select string_agg(voucher_no || ': ' || coalesce(other_account, ''), '|' order by n)
        into actual
        from public.account_statement_lines(current_setting('torvane.cash')::bigint)
            with ordinality x(transaction_id, debit_amount, credit_amount, short_narration,
                transaction_date, voucher_type, voucher_no, long_narration, other_account, n);
    if actual is distinct from 'L3: |L1: Sales|L2: |L4: |L4: |L5: Rent|L6: Bank' then
        raise exception 'account_statement_lines: %', actual;
    end if;
    select * into first
        from public.account_statement_lines(current_setting('torvane.cash')::bigint) limit 1;
    if (first.transaction_date, first.voucher_type, first.long_narration, first.debit_amount)
        is distinct from ('2024-04-05T10:00:00.000', 'JOURNAL', 'by L3', 1.5::numeric) then
        raise exception 'account_statement_lines header: %', first;
    end if;
end $$;
reset role;

-- With a period only the lines of vouchers whose date text falls in its days come, and those
-- whose date says nothing of where they fall, each once, in written order: the embedded twin's
-- table of periods over the same vouchers.
\o /dev/null
create function pg_temp.dated_books(owner uuid) returns bigint
language plpgsql as $$
declare
    cash bigint;
    sales bigint;
    made bigint;
    v record;
begin
    insert into public.accounts (user_id, account_name) values (owner, 'Cash')
        returning id into cash;
    -- Sales may already be among the owner's accounts.
    select id into sales from public.accounts where user_id = owner and account_name = 'Sales';
    if sales is null then
        insert into public.accounts (user_id, account_name) values (owner, 'Sales')
            returning id into sales;
    end if;
    for v in select * from (values
        (1, 'ODD', '31/05/2025'), (2, 'MAY31', '2025-05-31T10:00:00'),
        (3, 'APR30', '2025-04-30T23:00:00.000'), (4, 'UNDATED', null),
        (5, 'MAY1', '2025-05-01'), (6, 'JUNK', '2025-05-xx'),
        (7, 'JUNE1', '2025-06-01T00:00:00.000'), (8, 'SHORT', '2025-05-1'),
        (9, 'OTHERS', '2025-05-10T10:00:00')
    ) as t(n, no, day) loop
        insert into public.transactions (user_id, voucher_no, voucher_type, transaction_date)
            values (owner, v.no, 'JOURNAL', v.day) returning id into made;
        insert into public.transaction_entries (user_id, transaction_id, account, account_id,
            entry_order, debit_amount, created_at)
        values (owner, made, case when v.no = 'OTHERS' then 'Sales' else 'Cash' end,
                case when v.no = 'OTHERS' then sales else cash end, 0, 1.5,
                '2025-07-01 10:00:00'::timestamp + v.n * interval '1 second'),
            (owner, made, 'Sales', sales, 1, 0,
                '2025-07-01 10:00:00'::timestamp + v.n * interval '1 second');
    end loop;
    return cash;
end $$;
select set_config('torvane.dated_cash',
    pg_temp.dated_books('00000000-0000-0000-0000-0000000000c3')::text, false);
\o

set role authenticated;
set request.jwt.claim.sub = '00000000-0000-0000-0000-0000000000c3';
do $$
declare
    c record;
    actual text;
begin
    for c in select * from (values
        ('2025-05-01'::date, '2025-05-31'::date, 'ODD|MAY31|UNDATED|MAY1|JUNK|SHORT'),
        ('2025-05-01', null, 'ODD|MAY31|UNDATED|MAY1|JUNK|JUNE1|SHORT'),
        (null, '2025-04-30', 'ODD|APR30|UNDATED|SHORT'),
        ('2025-06-02', '2025-06-30', 'ODD|UNDATED|SHORT'),
        (null, null, 'ODD|MAY31|APR30|UNDATED|MAY1|JUNK|JUNE1|SHORT')
    ) as t(p_from, p_to, expected) loop
        select string_agg(voucher_no || coalesce(':' || nullif(other_account, 'Sales'), ''), '|'
                order by n)
            into actual
            from public.account_statement_lines(current_setting('torvane.dated_cash')::bigint,
                c.p_from, c.p_to)
                with ordinality x(transaction_id, debit_amount, credit_amount, short_narration,
                    transaction_date, voucher_type, voucher_no, long_narration, other_account, n);
        if actual is distinct from c.expected then
            raise exception 'account_statement_lines % to %: %', c.p_from, c.p_to, actual;
        end if;
    end loop;
end $$;
reset role;

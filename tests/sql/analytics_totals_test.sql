\set ON_ERROR_STOP on
-- The expense and voucher-flow procedures give the figures their embedded twins give in
-- tests/services/analytics/, and nothing of another account's books.
\o /dev/null
create function pg_temp.flow_books(owner uuid) returns void language plpgsql as $$
declare
    v bigint;
begin
    insert into public.accounts (user_id, account_name, group_account) values
        (owner, 'Rent', 'Indirect Expenses'), (owner, 'Ads', 'Marketing EXPENSES'),
        (owner, 'Machinery', 'Expenditure'), (owner, 'Cash', 'Cash-in-hand');
    insert into public.transactions (user_id, voucher_no, voucher_type, transaction_date,
        total_debit) values (owner, 'P-1', 'PAYMENT', '2025-03-02', 12000) returning id into v;
    insert into public.transaction_entries (user_id, transaction_id, account, debit_amount,
        credit_amount, entry_order) values
        (owner, v, 'rent ', 12000, 0, 0), (owner, v, 'Cash', 0, 12000, 1);
    insert into public.transactions (user_id, voucher_no, voucher_type, transaction_date,
        total_debit) values (owner, 'J-1', 'journal', '2025-03-05T18:00:00', 5000)
        returning id into v;
    insert into public.transaction_entries (user_id, transaction_id, account, account_id,
        debit_amount, credit_amount, entry_order)
    select owner, v, x.name, a.id, x.debit, x.credit, x.ord
    from (values ('Ads', 5000, 0, 0), ('Machinery', 700, 0, 1), ('Cash', 0, 5700, 2))
        x(name, debit, credit, ord)
    join public.accounts a on a.user_id = owner and a.account_name = x.name;
    insert into public.transactions (user_id, voucher_no, voucher_type, transaction_date,
        total_debit) values (owner, 'R-1', 'Receipt', '2025-03-03', 500) returning id into v;
    insert into public.transaction_entries (user_id, transaction_id, account, debit_amount,
        credit_amount, entry_order) values
        (owner, v, 'Cash', 500, 0, 1), (owner, v, 'Asha Traders', 0, 500, 0);
    insert into public.sales (user_id, voucher_number, voucher_date, account, total_amount,
        cgst_amount, sgst_amount) values
        (owner, 'S-1', '2025-03-02', 'Asha Traders', 1000, 90, 90);
    insert into public.purchases (user_id, voucher_number, voucher_date, party, total_amount)
        values (owner, 'B-1', '2025-03-04', 'Ravi Supplies', 300);
    insert into public.transactions (user_id, voucher_no, voucher_type, transaction_date,
        total_debit, long_narration) values
        (owner, 'RN-1', 'RENTAL', '2025-03-01', 900, 'Rent for Tent') returning id into v;
    insert into public.transaction_entries (user_id, transaction_id, account, debit_amount,
        credit_amount, entry_order) values
        (owner, v, 'Tenant', 900, 0, 0), (owner, v, 'Rental Income', 0, 900, 1);
    insert into public.transactions (user_id, voucher_no, voucher_type, transaction_date,
        total_debit, long_narration) values
        (owner, 'L-1', 'loan', '2025-03-01', 50000, 'Loan L-1 from Axis') returning id into v;
    insert into public.transaction_entries (user_id, transaction_id, account, debit_amount,
        credit_amount, entry_order) values
        (owner, v, 'Cash', 50000, 0, 0), (owner, v, 'Axis', 0, 50000, 1);
    insert into public.transactions (user_id, voucher_no, voucher_type, transaction_date,
        total_debit) values (owner, 'D-1', 'RENTAL_DEPOSIT', '2025-03-01', 500);
end $$;
select pg_temp.flow_books('00000000-0000-0000-0000-0000000000e5');
select pg_temp.flow_books('00000000-0000-0000-0000-0000000000f6');
\o

set role authenticated;
set request.jwt.claim.sub = '00000000-0000-0000-0000-0000000000f6';
do $$
declare
    actual text;
begin
    select string_agg(concat_ws(' ', month, account, voucher_type, entries, amount,
            score_total), '|')
        into actual from public.expense_totals();
    if actual is distinct from '2025-03 Ads journal 1 5000.00 100|2025-03 Rent payment 1 12000.00 90' then
        raise exception 'FAIL: expense_totals got %', actual;
    end if;
    select string_agg(concat_ws(' ', voucher_no, account, amount), '|')
        into actual from public.expense_entries(p_voucher_type => 'JOURNAL', p_min => 1000);
    if actual is distinct from 'J-1 Ads 5000.00' then
        raise exception 'FAIL: expense_entries got %', actual;
    end if;
    if (select count(*) from public.expense_entries(p_to => '2025-03-04')) <> 1 then
        raise exception 'FAIL: expense_entries keeps the whole last day only';
    end if;
    select string_agg(concat_ws(' ', key, vouchers, amount, cgst), '|')
        into actual from public.voucher_flow_totals() where part = 'kind';
    if actual is distinct from 'Journal 1 5000.00 0|Loan 1 50000.00 0|Payment 1 12000.00 0|'
            'Purchase 1 300.00 0|Receipt 1 500.00 0|Rental 1 900.00 0|Sale 1 1000.00 90.00' then
        raise exception 'FAIL: voucher_flow_totals kinds got %', actual;
    end if;
    select string_agg(distinct part, ',' order by part) into actual
        from public.voucher_flow_totals(p_parts => '{day}');
    if actual is distinct from 'day,kind' then
        raise exception 'FAIL: voucher_flow_totals with days only gave parts %', actual;
    end if;
    if exists (select 1 from public.voucher_flow_totals(p_parts => '{}') where part <> 'kind') then
        raise exception 'FAIL: voucher_flow_totals with no parts named gave more than kinds';
    end if;
    select string_agg(concat_ws(' ', kind, voucher_no, account), '|')
        into actual from public.voucher_flow_rows(p_limit => 3);
    if actual is distinct from 'Journal J-1 Ads|Purchase B-1 Ravi Supplies|Receipt R-1 Asha Traders' then
        raise exception 'FAIL: voucher_flow_rows got %', actual;
    end if;
    select string_agg(concat_ws(' ', kind, voucher_no, account, description), '|')
        into actual from public.voucher_flow_rows(p_kind => 'Rental');
    if actual is distinct from 'Rental RN-1 Tenant Rent for Tent' then
        raise exception 'FAIL: voucher_flow_rows of rentals got %', actual;
    end if;
end $$;
reset role;

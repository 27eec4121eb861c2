\set ON_ERROR_STOP on
-- gst_voucher_totals gives the GST of each voucher of a period, as the embedded store's twin does
-- in tests/services/gst/gst_return_service_test.cpp, and nothing of another account's books.
\o /dev/null
create function pg_temp.books(owner uuid) returns void language plpgsql as $$
declare
    sale bigint;
    v bigint;
begin
    insert into public.accounts (user_id, account_name, group_account, gst_nature, gst_type) values
        (owner, 'Output CGST', 'Duties & Taxes', 'CGST', 'Output'),
        (owner, 'Output SGST', 'Duties & Taxes', 'SGST', 'Output'),
        (owner, 'Cess Payable', 'Duties & Taxes', 'CESS', 'Output'),
        (owner, 'output igst', 'Duties & Taxes', null, null),
        (owner, 'Sales', 'Sales Accounts', null, null);
    insert into public.sales (user_id, voucher_number, account, total_item_amount, total_amount)
        values (owner, 'S-1', 'Asha Traders', 1000, 1190) returning id into sale;
    insert into public.transactions (user_id, voucher_no, voucher_type, transaction_date, sale_id)
        values (owner, 'S-1', 'SALE', '2024-05-03T10:00:00.000', sale) returning id into v;
    insert into public.transaction_entries (user_id, transaction_id, account, account_id,
        debit_amount, credit_amount, created_at)
    select owner, v, a.account_name, a.id, 0, x.amount, '2024-05-03 10:00:00'
    from (values ('Output CGST', 90), ('Output SGST', 90), ('Cess Payable', 10), ('Sales', 1000))
        x(name, amount)
    join public.accounts a on a.user_id = owner and a.account_name = x.name;
    insert into public.transactions (user_id, voucher_no, voucher_type, transaction_date)
        values (owner, 'CN-1', 'CREDIT NOTE', '2024-05-04') returning id into v;
    insert into public.transaction_entries (user_id, transaction_id, account, account_id,
        debit_amount, credit_amount, created_at)
    select owner, v, 'Output CGST', a.id, 90, 0, '2024-05-04 10:00:00'
    from public.accounts a where a.user_id = owner and a.account_name = 'Output CGST';
    insert into public.transactions (user_id, voucher_no, voucher_type, transaction_date)
        values (owner, 'J-10', 'JOURNAL', '2024-05-06') returning id into v;
    insert into public.transaction_entries (user_id, transaction_id, account, account_id,
        debit_amount, credit_amount, created_at) values
        (owner, v, ' Output CGST', null, 0, 20, '2024-05-06 10:00:00'),
        (owner, v, 'output igst', null, 0, 0, '2024-05-06 10:00:00');
    insert into public.transactions (user_id, voucher_no, voucher_type, transaction_date)
        values (owner, 'J-11', 'JOURNAL', '2024-06-01') returning id into v;
    insert into public.transaction_entries (user_id, transaction_id, account, account_id,
        debit_amount, credit_amount, created_at) values
        (owner, v, 'output igst', null, 0, 5, '2024-06-01 10:00:00');
    -- A bill stored with its taxable value: its freight is part of what the GST is charged on.
    insert into public.sales (user_id, voucher_number, account, total_item_amount, final_price,
        total_amount) values (owner, 'S-2', 'Asha Traders', 1000, 1150, 1357) returning id into sale;
    insert into public.transactions (user_id, voucher_no, voucher_type, transaction_date, sale_id)
        values (owner, 'S-2', 'SALE', '2024-06-02', sale) returning id into v;
    insert into public.transaction_entries (user_id, transaction_id, account, account_id,
        debit_amount, credit_amount, created_at)
    select owner, v, a.account_name, a.id, 0, 103.5, '2024-06-02 10:00:00'
    from public.accounts a where a.user_id = owner and a.account_name in ('Output CGST', 'Output SGST');
end $$;
select pg_temp.books('00000000-0000-0000-0000-0000000000c3');
select pg_temp.books('00000000-0000-0000-0000-0000000000d4');
\o

set role authenticated;
set request.jwt.claim.sub = '00000000-0000-0000-0000-0000000000d4';
do $$
declare
    actual text;
    expected text := 'J-10 JOURNAL - - - 1 0 20.00 0 0 20.00|'
        'CN-1 CREDIT NOTE - - - 1 0 -90.00 0 0 -90.00|'
        'S-1 SALE Asha Traders 1000.00 1190.00 3 0 90.00 90.00 0 190.00';
begin
    select string_agg(concat_ws(' ', voucher_no, voucher_type, coalesce(party, '-'),
            coalesce(taxable_value::text, '-'), coalesce(invoice_value::text, '-'),
            output_lines, input_lines, cgst, sgst, igst, total), '|')
        into actual from public.gst_voucher_totals('2024-05-01', '2024-05-31');
    if actual is distinct from expected then
        raise exception 'FAIL: gst_voucher_totals got % expected %', actual, expected;
    end if;
    if (select count(*) from public.gst_voucher_totals()) <> 5 then
        raise exception 'FAIL: gst_voucher_totals without bounds';
    end if;
    if (select taxable_value from public.gst_voucher_totals('2024-06-02', '2024-06-02'))
            is distinct from 1150 then
        raise exception 'FAIL: gst_voucher_totals reads the stored taxable value';
    end if;
end $$;
reset role;

\set ON_ERROR_STOP on
-- gst_analytics_totals sums each bill's GST by kind and month as the embedded store's twin does
-- in tests/services/gst/gst_analytics_service_test.cpp, and nothing of another account's books.
\o /dev/null
create function pg_temp.books(owner uuid) returns void language plpgsql as $$
declare
    bill bigint;
    tax bigint;
begin
    insert into public.accounts (user_id, account_name, group_account, gst_nature)
        values (owner, 'Output tax', 'Duties & Taxes', 'CGST') returning id into tax;
    -- Tax columns win over sundries.
    insert into public.sales (user_id, voucher_number, voucher_date, igst_amount)
        values (owner, 'S-2', '2025-05-05', 90) returning id into bill;
    insert into public.sale_items (user_id, sale_id, product_name, amount)
        values (owner, bill, 'Tea', 500);
    insert into public.sale_bill_sundry (user_id, sale_id, label, amount)
        values (owner, bill, 'IGST', 999);
    -- Sundries by account nature, else by label.
    insert into public.sales (user_id, voucher_number, voucher_date)
        values (owner, 'S-1', '2025-05-02T10:00:00') returning id into bill;
    insert into public.sale_items (user_id, sale_id, product_name, amount)
        values (owner, bill, 'Tea', 1000);
    insert into public.sale_bill_sundry (user_id, sale_id, label, account_id, amount) values
        (owner, bill, 'Tax one', tax, 90), (owner, bill, 'SGST 9%', null, 90),
        (owner, bill, 'Freight', null, 50);
    -- Three lines of one rupee share ten rupees of CGST: 3.33, 3.34 and 3.33.
    insert into public.purchases (user_id, voucher_number, voucher_date)
        values (owner, 'P-3', '2025-06-03') returning id into bill;
    insert into public.purchase_items (user_id, purchase_id, product_name, amount)
        values (owner, bill, 'Tea', 1), (owner, bill, 'Tea', 1), (owner, bill, 'Sugar', 1);
    insert into public.purchase_bill_sundry (user_id, purchase_id, label, amount)
        values (owner, bill, 'Input CGST', 10);
    insert into public.sales (user_id, voucher_number, voucher_date, cgst_amount)
        values (owner, 'S-UNDATED', null, 7), (owner, 'S-BAD', '31/05/2025', 11),
        (owner, 'S-OLD', '2025-04-30', 13);
end $$;
select pg_temp.books('00000000-0000-0000-0000-0000000000c3');
select pg_temp.books('00000000-0000-0000-0000-0000000000d4');
\o

set role authenticated;
set request.jwt.claim.sub = '00000000-0000-0000-0000-0000000000d4';
do $$
declare
    actual text;
begin
    select string_agg(concat_ws(' ', kind, month, cgst, sgst, igst), '|') into actual
        from public.gst_analytics_totals('2025-05-01', '2025-06-30');
    if actual is distinct from
        'purchases 2025-06 10.00 0.00 0.00|sales  7.00 0.00 0.00|sales 2025-05 90.00 90.00 90.00'
    then
        raise exception 'FAIL: gst_analytics_totals for a period got %', actual;
    end if;
    select string_agg(concat_ws(' ', kind, month, cgst, sgst, igst), '|') into actual
        from public.gst_analytics_totals(p_product => 'Tea');
    if actual is distinct from 'purchases 2025-06 6.67 0.00 0.00|sales 2025-05 90.00 90.00 90.00'
    then
        raise exception 'FAIL: gst_analytics_totals for a product got %', actual;
    end if;
    if (select sum(cgst) from public.gst_analytics_totals()) <> 120.00 then
        raise exception 'FAIL: gst_analytics_totals without bounds';
    end if;
end $$;
reset role;

\set ON_ERROR_STOP on
-- account_budget_spending sums what each account has spent against its budget over the books
-- its embedded twin in tests/services/state/account_state_test.cpp sums, to the same figures,
-- and nothing of another account.
\o /dev/null
create function pg_temp.budget_books(owner uuid) returns void language plpgsql as $$
declare
    v bigint;
    line record;
begin
    insert into public.accounts (user_id, account_name, budget) values
        (owner, 'Rent', 1000), (owner, 'Party', 0), (owner, 'Refunds', 100), (owner, 'Idle', 0);
    for line in select * from (values
            ('PAYMENT', 'Rent', 1500, 0), ('CONTRA', 'Rent', 999, 0), ('BANKING', 'Rent', 999, 0),
            ('PAYMENT', 'Nobody', 999, 0), ('JOURNAL', 'Party', 0, 50), ('PAYMENT', 'Party', 30, 50),
            ('RECEIPT', 'Party', 0, 40), ('RECEIPT', 'Refunds', 0, 300))
            as l(kind, account, debit, credit) loop
        insert into public.transactions (user_id, voucher_no, voucher_type, transaction_date)
            values (owner, 'V-' || gen_random_uuid(), line.kind, '2026-04-02') returning id into v;
        insert into public.transaction_entries (user_id, transaction_id, account, debit_amount,
            credit_amount) values (owner, v, line.account, line.debit, line.credit);
    end loop;
    insert into public.sales (user_id, account, total_amount, voucher_number) values
        (owner, 'Party', 200, 'S-1'), (owner, 'Nobody', 999, 'S-2');
end $$;
select pg_temp.budget_books('00000000-0000-0000-0000-0000000000e9');
select pg_temp.budget_books('00000000-0000-0000-0000-0000000000ea');
\o

set role authenticated;
set request.jwt.claim.sub = '00000000-0000-0000-0000-0000000000ea';
do $$
declare
    actual text;
begin
    select string_agg(concat_ws(' ', a.account_name, s.spent, s.debits, s.credits, s.movements),
            '|' order by a.account_name)
        into actual
        from public.account_budget_spending() s join public.accounts a on a.id = s.account_id;
    if actual is distinct from 'Party 240.00 280.00 40.00 4|Refunds -300.00 0 300.00 1|Rent 1500.00 3498.00 0 3'
        then
        raise exception 'account_budget_spending: %', actual;
    end if;
    select string_agg(a.account_name, '|') into actual
        from public.account_budget_spending((select jsonb_agg(id) from public.accounts
            where account_name = 'Refunds')) s
        join public.accounts a on a.id = s.account_id;
    if actual is distinct from 'Refunds' then
        raise exception 'account_budget_spending of one account: %', actual;
    end if;
    if exists (select 1 from public.account_budget_spending('[]')) then
        raise exception 'account_budget_spending of no account gave rows';
    end if;
end $$;
reset role;

\set ON_ERROR_STOP on
-- owner_row_counts reads the kept counts; after inserts, deletes (cascades too), a change of
-- owner and a failed unit they are every counted table's own rows, and a table whose counts
-- were never kept is counted when the schema is applied.
\o /dev/null
-- Each counted table's owners whose kept count is not their rows, or null when none is off.
create function pg_temp.counts_off() returns text language plpgsql as $$
declare
    t text;
    off text;
    every text;
begin
    for t in select c.relname from pg_class c
        join pg_trigger g on g.tgrelid = c.oid and g.tgname = 'row_counts_added'
    loop
        execute format('select string_agg(coalesce(o.user_id, k.user_id) || '' kept '' '
            '|| coalesce(k.rows, 0) || '' has '' || coalesce(o.rows, 0), '', '') '
            'from (select user_id, count(*) as rows from public.%I where user_id is not null '
            'group by 1) o full join (select * from public.row_counts where table_name = %L) k '
            'on k.user_id = o.user_id where coalesce(k.rows, 0) <> coalesce(o.rows, 0)', t, t)
            into off;
        if off is not null then
            every := concat_ws('; ', every, t || ': ' || off);
        end if;
    end loop;
    return every;
end $$;
create function pg_temp.expect_counted(p_change text) returns void language plpgsql as $$
begin
    if pg_temp.counts_off() is not null then
        raise exception 'row_counts after %: %', p_change, pg_temp.counts_off();
    end if;
end $$;

select pg_temp.expect_counted('the schema applied');
set role authenticated;
set request.jwt.claim.sub = '00000000-0000-0000-0000-0000000000d1';
do $$
declare
    made bigint;
    seen text;
begin
    insert into public.accounts (account_name) values ('Cash'), ('Sales'), ('Rent');
    insert into public.transactions (voucher_no) values ('A') returning id into made;
    insert into public.transaction_entries (transaction_id, account)
        values (made, 'Cash'), (made, 'Sales');
    insert into public.transactions (voucher_no) values ('B') returning id into made;
    insert into public.transaction_entries (transaction_id, account) values (made, 'Rent');
    delete from public.accounts where account_name = 'Rent';
    delete from public.transactions where voucher_no = 'A';
    begin
        delete from public.accounts;
        raise exception 'stop';
    exception when raise_exception then null;
    end;
    select string_agg(table_name || ' ' || rows, '|' order by n) into seen
        from public.owner_row_counts('["accounts", "transactions", "transaction_entries", '
            '"products", "row_counts"]') with ordinality x(table_name, rows, n);
    if seen is distinct from
            'accounts 2|transactions 1|transaction_entries 1|products 0|row_counts 0' then
        raise exception 'owner_row_counts: %', seen;
    end if;
end $$;
reset role;
select pg_temp.expect_counted('inserts, deletes and a failed unit');
update public.accounts set user_id = '00000000-0000-0000-0000-0000000000d2'
    where account_name = 'Cash' and user_id = '00000000-0000-0000-0000-0000000000d1';
select pg_temp.expect_counted('a row given to another owner');

drop trigger row_counts_moved on public.accounts;
update public.row_counts set rows = rows + 5 where table_name = 'accounts';
\i :fixtures/schema.sql
select pg_temp.expect_counted('the schema applied again');
\o

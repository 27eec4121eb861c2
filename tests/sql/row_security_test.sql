\set ON_ERROR_STOP on
-- Every owned table is guarded.
do $$
declare r record;
begin
    for r in
        select c.relname, c.relrowsecurity,
               (select count(*) from pg_policy p where p.polrelid = c.oid) as policies
        from pg_class c
        join pg_namespace n on n.oid = c.relnamespace
        join pg_attribute a on a.attrelid = c.oid and a.attname = 'user_id' and not a.attisdropped
        where n.nspname = 'public' and c.relkind = 'r'
    loop
        if not r.relrowsecurity or r.policies = 0 then
            raise exception 'FAIL: table % has a user_id but no row security', r.relname;
        end if;
    end loop;
end $$;

set role authenticated;
set request.jwt.claim.sub = '00000000-0000-0000-0000-00000000000a';
insert into public.accounts (account_name) values ('Cash');

-- Defaults: the owner is the session's user, amounts start at zero.
do $$
begin
    if (select user_id from public.accounts where account_name = 'Cash')
        <> '00000000-0000-0000-0000-00000000000a' then
        raise exception 'FAIL: user_id default is not auth.uid()';
    end if;
    if (select balance from public.accounts where account_name = 'Cash') <> 0 then
        raise exception 'FAIL: balance does not default to 0';
    end if;
end $$;

-- One name, one account per owner.
do $$
begin
    insert into public.accounts (account_name) values ('Cash');
    raise exception 'FAIL: a second account of the same name was written';
exception when unique_violation then null;
end $$;

-- User B sees and changes none of A's rows and cannot write rows in A's name.
set request.jwt.claim.sub = '00000000-0000-0000-0000-00000000000b';
do $$
declare n bigint;
begin
    if (select count(*) from public.accounts) <> 0 then
        raise exception 'FAIL: B reads A''s accounts';
    end if;
    update public.accounts set balance = 9 where account_name = 'Cash';
    get diagnostics n = row_count;
    if n <> 0 then
        raise exception 'FAIL: B changed A''s account';
    end if;
    delete from public.accounts where account_name = 'Cash';
    get diagnostics n = row_count;
    if n <> 0 then
        raise exception 'FAIL: B deleted A''s account';
    end if;
end $$;
do $$
begin
    insert into public.accounts (user_id, account_name)
        values ('00000000-0000-0000-0000-00000000000a', 'Planted');
    raise exception 'FAIL: B wrote a row owned by A';
exception when insufficient_privilege then null;
end $$;
-- Another owner may use the same name.
insert into public.accounts (account_name) values ('Cash');

-- Signed out, nothing is visible.
reset role;
set role anon;
do $$
begin
    perform count(*) from public.accounts;
    raise exception 'FAIL: anon reads accounts';
exception when insufficient_privilege then null;
end $$;
reset role;
do $$
begin
    if (select count(*) from public.accounts where balance = 0) <> 2 then
        raise exception 'FAIL: A''s account did not survive B''s attempts';
    end if;
end $$;

-- The organization search finds only the accounts that switched it on, never the caller's own.
insert into public.organizations_metadata (user_id, kbz_id, company_name) values
    ('00000000-0000-0000-0000-00000000000a', 'KBZ-SEARCH-A', 'Asha'),
    ('00000000-0000-0000-0000-00000000000b', 'KBZ-SEARCH-B', 'Bina'),
    ('00000000-0000-0000-0000-00000000000c', 'KBZ-SEARCH-C', 'Chandra');
insert into public.global_settings (user_id) values ('00000000-0000-0000-0000-00000000000a');
insert into public.global_settings (user_id, is_searchable) values
    ('00000000-0000-0000-0000-00000000000b', true), ('00000000-0000-0000-0000-00000000000c', true);
set role authenticated;
set request.jwt.claim.sub = '00000000-0000-0000-0000-00000000000a';
do $$
begin
    if (select array_agg(company_name) from public.get_searchable_organizations(null))
        is distinct from array['Bina', 'Chandra'] then
        raise exception 'FAIL: A finds the wrong organizations';
    end if;
end $$;
set request.jwt.claim.sub = '00000000-0000-0000-0000-00000000000b';
do $$
begin
    if (select array_agg(company_name) from public.get_searchable_organizations(
            '00000000-0000-0000-0000-00000000000b'))
        is distinct from array['Chandra'] then
        raise exception 'FAIL: B finds an organization that did not opt in, or its own';
    end if;
end $$;
do $$
begin
    perform * from public.get_searchable_organizations('00000000-0000-0000-0000-00000000000a');
    raise exception 'FAIL: B searches as A';
exception when insufficient_privilege then null;
end $$;
reset role;
set role anon;
do $$
begin
    perform * from public.get_searchable_organizations(null);
    raise exception 'FAIL: anon searches organizations';
exception when insufficient_privilege then null;
end $$;
reset role;

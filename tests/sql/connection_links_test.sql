\set ON_ERROR_STOP on
-- Two signed-in accounts link their organizations; a third account and stale calls write nothing.
reset role;
set role authenticated;
set request.jwt.claim.sub = '00000000-0000-0000-0000-00000000000d';
insert into public.organizations_metadata (kbz_id, company_name, city, phone, email, password_hash)
values ('KBZ-LINK-D', 'Dev Traders', 'Pune', '98450 00000', 'dev@example.in', '$argon2id$x');
insert into public.global_settings (is_searchable) values (true);
set request.jwt.claim.sub = '00000000-0000-0000-0000-00000000000e';
insert into public.organizations_metadata (kbz_id, company_name, state)
values ('KBZ-LINK-E', 'Esha Stores', 'Goa'), ('KBZ-LINK-E2', 'Esha Exports', 'Goa');
insert into public.global_settings (is_searchable) values (true);
set request.jwt.claim.sub = '00000000-0000-0000-0000-00000000000f';
insert into public.organizations_metadata (kbz_id, company_name) values ('KBZ-LINK-F', 'Quiet');

-- The search shows public columns only, never the caller's own or an account without a setting.
set request.jwt.claim.sub = '00000000-0000-0000-0000-00000000000d';
do $$
declare found jsonb;
begin
    select jsonb_agg(to_jsonb(s.*)) into found from public.get_searchable_organizations(auth.uid()) s
        where s.kbz_id like 'KBZ-LINK-%';
    if jsonb_array_length(found) <> 2 or found::text like '%KBZ-LINK-D%'
        or found::text like '%KBZ-LINK-F%' then
        raise exception 'FAIL: the search lists the wrong organizations: %', found;
    end if;
    if found::text ~ '(phone|email|password|user_id)' then
        raise exception 'FAIL: the search shows private columns: %', found;
    end if;
end $$;

insert into public.connection_requests (receiver_user_id, from_organization_id, to_organization_id)
values ('00000000-0000-0000-0000-00000000000e', 'KBZ-LINK-D', 'KBZ-LINK-E');

-- A third account, the sender and another accepting organization are refused.
set request.jwt.claim.sub = '00000000-0000-0000-0000-00000000000f';
do $$
begin
    perform public.auto_create_account_for_requester(
        (select id from public.connection_requests where to_organization_id = 'KBZ-LINK-E'),
        'KBZ-LINK-E');
    raise exception 'FAIL: a third account opened a counterpart';
exception when no_data_found then null;
end $$;
set request.jwt.claim.sub = '00000000-0000-0000-0000-00000000000e';
do $$
begin
    perform public.auto_create_account_for_requester(
        (select id from public.connection_requests where to_organization_id = 'KBZ-LINK-E'),
        'KBZ-LINK-E2');
    raise exception 'FAIL: another accepting organization opened a counterpart';
exception when no_data_found then null;
end $$;

-- The receiver accepts: one account each side, the request accepted, one link; a retry adds none.
insert into public.accounts (account_name, group_account, account_type, created_by)
values ('Dev Traders', 'Sundry Debtors', 'ZOCC', 'connection_request');
do $$
declare request uuid;
begin
    select id into request from public.connection_requests where to_organization_id = 'KBZ-LINK-E';
    if public.auto_create_account_for_requester(request, 'KBZ-LINK-E')
        <> public.auto_create_account_for_requester(request, 'KBZ-LINK-E') then
        raise exception 'FAIL: a retry opened a second counterpart';
    end if;
    perform public.accept_connection_request(request);
    if (select status from public.connection_requests where id = request) <> 'accepted'
        or (select count(*) from public.organization_connections
            where organization_a_id = 'KBZ-LINK-D' and organization_b_id = 'KBZ-LINK-E') <> 1 then
        raise exception 'FAIL: acceptance did not write the status and one link';
    end if;
end $$;
do $$
begin
    perform public.auto_create_account_for_requester(
        (select id from public.connection_requests where to_organization_id = 'KBZ-LINK-E'),
        'KBZ-LINK-E');
    raise exception 'FAIL: an answered request opened a counterpart';
exception when no_data_found then null;
end $$;
set request.jwt.claim.sub = '00000000-0000-0000-0000-00000000000d';
do $$
begin
    if (select count(*) from public.accounts where account_type = 'ZOCC') <> 1
        or (select account_name from public.accounts where account_type = 'ZOCC') <> 'Esha Stores'
    then
        raise exception 'FAIL: the requester does not have exactly one counterpart';
    end if;
end $$;
reset role;

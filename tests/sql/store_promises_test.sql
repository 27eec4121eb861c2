\set ON_ERROR_STOP on
-- Keys, whole postings and links on the hosted database, as the embedded store keeps them.
set role authenticated;
set request.jwt.claim.sub = '00000000-0000-0000-0000-00000000000a';
insert into public.accounts (account_name) values ('Till'), ('Income');

-- No client chooses an identity value.
do $$
begin
    insert into public.transactions (id, voucher_no) values (9223372036854775807, 'X');
    raise exception 'FAIL: an explicit id was taken';
exception when generated_always then null;
end $$;

-- A voucher posts whole with its balance moves; one that does not hang together is refused.
do $$
declare
    cash bigint := (select id from public.accounts where account_name = 'Till');
    sales bigint := (select id from public.accounts where account_name = 'Income');
    posted jsonb;
begin
    posted := public.post_voucher(
        jsonb_build_object('voucher_no', 'JV_1', 'total_debit', 100, 'total_credit', 100,
            'created_at', '2026-04-02T10:00:00', 'loan_id', 7, 'asset_id', 9, 'sale_id', 11,
            'purchase_id', 13),
        jsonb_build_array(
            jsonb_build_object('account', 'Till', 'account_id', cash, 'debit_amount', 100),
            jsonb_build_object('account', 'Income', 'account_id', sales, 'credit_amount', 100)),
        jsonb_build_array(jsonb_build_object('account_id', cash, 'amount', 100),
            jsonb_build_object('account_id', sales, 'amount', -100)));
    if (select balance from public.accounts where id = cash) <> 100
        or (select count(*) from public.transaction_entries) <> 2
        or jsonb_array_length(posted -> 'moves') <> 2
        or (posted -> 'transaction' ->> 'loan_id')::bigint is distinct from 7
        or (posted -> 'transaction' ->> 'asset_id')::bigint is distinct from 9
        or (posted -> 'transaction' ->> 'sale_id')::bigint is distinct from 11
        or (posted -> 'transaction' ->> 'purchase_id')::bigint is distinct from 13 then
        raise exception 'FAIL: the voucher did not post whole';
    end if;
    begin
        perform public.post_voucher(jsonb_build_object('voucher_no', 'JV_2', 'total_debit', 5,
                'total_credit', 5),
            jsonb_build_array(jsonb_build_object('account', 'Till', 'debit_amount', 100),
                jsonb_build_object('account', 'Income', 'credit_amount', 100)), '[]');
        raise exception 'FAIL: totals over other lines were stored';
    exception when check_violation then null;
    end;
    -- Called directly, the procedure still keeps double entry: debits equal to credits, and each
    -- balance move the net of the lines naming its account.
    begin
        perform public.post_voucher(jsonb_build_object('voucher_no', 'JV_3', 'total_debit', 100,
                'total_credit', 60),
            jsonb_build_array(jsonb_build_object('account_id', cash, 'debit_amount', 100),
                jsonb_build_object('account_id', sales, 'credit_amount', 60)), '[]');
        raise exception 'FAIL: a voucher whose debits and credits differ was stored';
    exception when check_violation then null;
    end;
    begin
        perform public.post_voucher(jsonb_build_object('voucher_no', 'JV_4', 'total_debit', 5,
                'total_credit', 5),
            jsonb_build_array(jsonb_build_object('account_id', cash, 'debit_amount', 5),
                jsonb_build_object('account_id', cash, 'credit_amount', 5)),
            jsonb_build_array(jsonb_build_object('account_id', sales, 'amount', 1000000)));
        raise exception 'FAIL: a move no line names was made';
    exception when check_violation then null;
    end;
    if (select balance from public.accounts where id = sales) <> -100
        or exists (select 1 from public.transactions where voucher_no in ('JV_3', 'JV_4')) then
        raise exception 'FAIL: a refused voucher left something behind';
    end if;
    perform public.post_voucher(jsonb_build_object('voucher_no', 'JV_5', 'total_debit', 7,
            'total_credit', 7),
        jsonb_build_array(jsonb_build_object('account', ' TILL&nbsp; ', 'debit_amount', 7),
            jsonb_build_object('account_id', sales, 'credit_amount', 7)),
        jsonb_build_array(jsonb_build_object('account_id', cash, 'amount', 7),
            jsonb_build_object('account_id', sales, 'amount', -7)));
    if public.account_name_key(' Till  &amp; ') <> 'till &'
        or (select balance from public.accounts where id = cash) <> 107 then
        raise exception 'FAIL: a line naming its account by name did not move it';
    end if;
    perform public.unpost_voucher('JV_5', (select created_at from public.transactions
            where voucher_no = 'JV_5'),
        jsonb_build_array(jsonb_build_object('account_id', cash, 'amount', 7),
            jsonb_build_object('account_id', sales, 'amount', -7)));
    if not public.unpost_voucher('JV_1', '2026-04-02T10:00:00',
            jsonb_build_array(jsonb_build_object('account_id', cash, 'amount', 100),
                jsonb_build_object('account_id', sales, 'amount', -100))) then
        raise exception 'FAIL: the voucher was not taken back';
    end if;
    if public.unpost_voucher('JV_1', '2026-04-02T10:00:00', '[]')
        or (select balance from public.accounts where id = cash) <> 0
        or exists (select 1 from public.transaction_entries) then
        raise exception 'FAIL: the voucher was not taken back exactly once';
    end if;
end $$;

-- Only double entry is stored, whatever a direct caller sends: each line names an account of the
-- caller's, each account the lines move has its move, and no balance passes its column.
set request.jwt.claim.sub = '00000000-0000-0000-0000-00000000000b';
do $$
declare
    theirs bigint;
begin
    insert into public.accounts (account_name) values ('Theirs') returning id into theirs;
    perform set_config('test.theirs', theirs::text, false);
end $$;
set request.jwt.claim.sub = '00000000-0000-0000-0000-00000000000a';
do $$
declare
    till bigint := (select id from public.accounts where account_name = 'Till');
    income bigint := (select id from public.accounts where account_name = 'Income');
    theirs bigint := current_setting('test.theirs')::bigint;
    c record;
    refusal text;
begin
    for c in select * from (values
        (jsonb_build_array(jsonb_build_object('account', 'Nobody Such', 'debit_amount', 5),
            jsonb_build_object('account_id', income, 'credit_amount', 5)), '[]'::jsonb,
            'Account "Nobody Such" does not exist in the books'),
        (jsonb_build_array(
            jsonb_build_object('account', 'Theirs', 'account_id', theirs, 'debit_amount', 5),
            jsonb_build_object('account_id', income, 'credit_amount', 5)),
            jsonb_build_array(jsonb_build_object('account_id', theirs, 'amount', 5),
                jsonb_build_object('account_id', income, 'amount', -5)),
            'Account "Theirs" does not exist in the books'),
        (jsonb_build_array(jsonb_build_object('account', '', 'debit_amount', 5),
            jsonb_build_object('account_id', income, 'credit_amount', 5)), '[]'::jsonb,
            'A line of the voucher names no account'),
        (jsonb_build_array(jsonb_build_object('account', 'Till')), '[]'::jsonb,
            'A voucher needs at least two lines'),
        (jsonb_build_array(jsonb_build_object('account', ' till ', 'debit_amount', 5),
            jsonb_build_object('account', 'Income', 'credit_amount', 5)),
            jsonb_build_array(jsonb_build_object('account_id', till, 'amount', 5)),
            'A balance move is not the net of the voucher''s lines on its account'),
        (jsonb_build_array(
            jsonb_build_object('account_id', till, 'debit_amount', 9999999999999.99),
            jsonb_build_object('account_id', income, 'credit_amount', 9999999999999.99)),
            jsonb_build_array(jsonb_build_object('account_id', till, 'amount', 9999999999999.99),
                jsonb_build_object('account_id', income, 'amount', -9999999999999.99)),
            'none'),
        (jsonb_build_array(jsonb_build_object('account_id', till, 'debit_amount', 10),
            jsonb_build_object('account_id', income, 'credit_amount', 10)),
            jsonb_build_array(jsonb_build_object('account_id', till, 'amount', 10),
                jsonb_build_object('account_id', income, 'amount', -10)),
            'The balance of "Till" would be too large to be stored')
    ) as v(entries, moves, refusal)
    loop
        refusal := 'none';
        begin
            perform public.post_voucher(jsonb_build_object('voucher_no', 'JV_R ' || c.refusal,
                    'total_debit', (select coalesce(sum((e ->> 'debit_amount')::numeric), 0)
                        from jsonb_array_elements(c.entries) e),
                    'total_credit', (select coalesce(sum((e ->> 'credit_amount')::numeric), 0)
                        from jsonb_array_elements(c.entries) e)),
                c.entries, c.moves);
        exception when others then
            refusal := sqlerrm;
        end;
        if refusal <> c.refusal then
            raise exception 'FAIL: % was answered with %', c.refusal, refusal;
        end if;
        if c.refusal <> 'none' and exists (select 1 from public.transactions
                where voucher_no = 'JV_R ' || c.refusal) then
            raise exception 'FAIL: a refused voucher was stored: %', c.refusal;
        end if;
    end loop;
    if (select balance from public.accounts where id = till) <> 9999999999999.99 then
        raise exception 'FAIL: a refused move was made';
    end if;
    perform public.unpost_voucher('JV_R none', (select created_at from public.transactions
        where voucher_no = 'JV_R none'), '[]');
end $$;

-- Taking a voucher back takes back the moves of its own lines, whatever moves the caller lists,
-- and none for a voucher posted without them.
do $$
declare
    till bigint := (select id from public.accounts where account_name = 'Till');
    income bigint := (select id from public.accounts where account_name = 'Income');
    listed jsonb;
    moves jsonb;
begin
    for listed, moves in select * from (values
        (jsonb_build_array(jsonb_build_object('account_id', income, 'amount', -1000000)),
            jsonb_build_array(jsonb_build_object('account_id', till, 'amount', 40),
                jsonb_build_object('account_id', income, 'amount', -40))),
        (jsonb_build_array(jsonb_build_object('account_id', till, 'amount', 400),
            jsonb_build_object('account_id', income, 'amount', -400)),
            jsonb_build_array(jsonb_build_object('account_id', till, 'amount', 40),
                jsonb_build_object('account_id', income, 'amount', -40))),
        ('[]'::jsonb, jsonb_build_array(jsonb_build_object('account_id', till, 'amount', 40),
            jsonb_build_object('account_id', income, 'amount', -40))),
        (jsonb_build_array(jsonb_build_object('account_id', till, 'amount', 40)), '[]'::jsonb)
    ) as v(listed, moves)
    loop
        perform public.post_voucher(jsonb_build_object('voucher_no', 'JV_U', 'total_debit', 40,
                'total_credit', 40, 'created_at', '2026-04-03T10:00:00'),
            jsonb_build_array(jsonb_build_object('account', ' TILL ', 'debit_amount', 40),
                jsonb_build_object('account_id', income, 'credit_amount', 40)), moves);
        if not public.unpost_voucher('JV_U', '2026-04-03T10:00:00', listed) then
            raise exception 'FAIL: the voucher was not taken back';
        end if;
        if (select balance from public.accounts where id = till) <> 0
            or (select balance from public.accounts where id = income) <> 0 then
            raise exception 'FAIL: taking back with % left Till %, Income %', listed,
                (select balance from public.accounts where id = till),
                (select balance from public.accounts where id = income);
        end if;
    end loop;
end $$;

-- An account a voucher, a sale or a purchase names in any spelling is in use, and is not
-- deleted; the check and the delete are one step.
insert into public.accounts (account_name) values ('Rent'), ('Party X'), ('Free');
insert into public.sales (account) values ('  party   x ');
do $$
begin
    perform public.post_voucher(jsonb_build_object('voucher_no', 'JV_N', 'total_debit', 250,
            'total_credit', 250),
        jsonb_build_array(jsonb_build_object('account', 'rent', 'debit_amount', 250),
            jsonb_build_object('account', 'Till', 'credit_amount', 250)), '[]');
    if not public.account_in_use('Rent') or not public.account_in_use('Party X')
        or public.account_in_use('Rent', 'JV_N') or public.account_in_use('Free') then
        raise exception 'FAIL: account_in_use did not follow the name rule';
    end if;
    if public.delete_account('Rent') or public.delete_account('Party X')
        or not public.delete_account('Free') then
        raise exception 'FAIL: delete_account answered wrongly';
    end if;
    if (select count(*) from public.accounts where account_name in ('Rent', 'Party X')) <> 2
        or exists (select 1 from public.accounts where account_name = 'Free') then
        raise exception 'FAIL: delete_account took an account in use or left a free one';
    end if;
end $$;
delete from public.transactions where voucher_no = 'JV_N';
delete from public.sales;
delete from public.accounts where account_name in ('Rent', 'Party X');

-- Deleted rows come back with their ids; an id never handed out is not taken.
do $$
declare
    gone jsonb;
begin
    delete from public.accounts where account_name = 'Income' returning to_jsonb(accounts.*) into gone;
    if public.restore_rows('accounts', jsonb_build_array(gone)) <> 1 then
        raise exception 'FAIL: a deleted row did not come back';
    end if;
    if public.restore_rows('accounts', jsonb_build_array(gone)) <> 0
        or public.restore_rows('accounts',
            jsonb_build_array(gone || '{"id": 900000, "account_name": "Far"}')) <> 0 then
        raise exception 'FAIL: restore_rows took what it must not';
    end if;
end $$;

-- The running numbers of a type: the greatest stored sequence of the caller's own vouchers and
-- the numbers stored without one, oldest first; another type or owner counts for nothing.
insert into public.transactions (voucher_no, voucher_type, voucher_seq)
values ('RV_1004', 'RECEIPT', 1004), ('RV_1002', 'RECEIPT', 1002), ('RV_77', 'RECEIPT', null),
    ('RV_X', 'RECEIPT', null), ('RV_1009', 'PAYMENT', 1009), ('RV_0', 'RECEIPT', -1);
set request.jwt.claim.sub = '00000000-0000-0000-0000-00000000000b';
insert into public.transactions (voucher_no, voucher_type, voucher_seq)
values ('RV_5000', 'RECEIPT', 5000);
do $$
begin
    if public.voucher_numbers('CONTRA') <> '{"greatest": null, "strays": []}'::jsonb then
        raise exception 'FAIL: a type without vouchers has numbers';
    end if;
end $$;
set request.jwt.claim.sub = '00000000-0000-0000-0000-00000000000a';
do $$
begin
    if public.voucher_numbers('RECEIPT')
        <> '{"greatest": 1004, "strays": ["RV_77", "RV_X"]}'::jsonb then
        raise exception 'FAIL: voucher_numbers gave %', public.voucher_numbers('RECEIPT');
    end if;
end $$;
delete from public.transactions where voucher_no like 'RV\_%';

-- The accounts a voucher's lines name: as stored while every name is, else by either form of
-- the names; the ids the names did not find follow, each account once.
insert into public.accounts (account_name) values ('Mehta  Bros');
do $$
declare
    till bigint := (select id from public.accounts where account_name = 'Till');
    income bigint := (select id from public.accounts where account_name = 'Income');
begin
    if (select string_agg(account_name, '|' order by id)
            from public.accounts_for_lines('["Till"]', '["Till"]', jsonb_build_array(till)))
            <> 'Till'
        or (select string_agg(account_name, '|' order by account_name)
            from public.accounts_for_lines('["Till", "mehta bros"]', '["Till", "mehta bros"]',
                jsonb_build_array(income))) <> 'Income|Mehta  Bros|Till'
        or exists (select 1 from public.accounts_for_lines('["Nobody"]', '["Nobody"]', '[]'))
    then
        raise exception 'FAIL: accounts_for_lines found other accounts';
    end if;
end $$;
delete from public.accounts where account_name = 'Mehta  Bros';

-- Organizations are found only as their owners allow; links are made only by acceptance. The
-- organization's own flag is not the owning account's search setting.
insert into public.organizations_metadata (kbz_id, company_name, is_searchable)
values ('KBZ-A', 'Asha', true);
set request.jwt.claim.sub = '00000000-0000-0000-0000-00000000000b';
insert into public.organizations_metadata (kbz_id, company_name) values ('KBZ-B', 'Ravi');
do $$
begin
    if exists (select 1 from public.get_organization_public_profile('KBZ-A')) then
        raise exception 'FAIL: an organization that is not searchable was found';
    end if;
end $$;
set request.jwt.claim.sub = '00000000-0000-0000-0000-00000000000a';
insert into public.global_settings (is_searchable) values (true)
on conflict (user_id) do update set is_searchable = excluded.is_searchable;
set request.jwt.claim.sub = '00000000-0000-0000-0000-00000000000b';
do $$
begin
    if not exists (select 1 from public.get_organization_public_profile('KBZ-A')) then
        raise exception 'FAIL: the organization of a searchable account was not found';
    end if;
end $$;
set request.jwt.claim.sub = '00000000-0000-0000-0000-00000000000a';
insert into public.global_settings (is_searchable) values (false)
on conflict (user_id) do update set is_searchable = excluded.is_searchable;
set request.jwt.claim.sub = '00000000-0000-0000-0000-00000000000b';
do $$
begin
    if exists (select 1 from public.get_organization_public_profile('KBZ-A')) then
        raise exception 'FAIL: an account that switched search off was still found';
    end if;
    begin
        insert into public.connection_requests (receiver_user_id, from_organization_id,
            to_organization_id, status)
        values ('00000000-0000-0000-0000-00000000000a', 'KBZ-B', 'KBZ-A', 'accepted');
        raise exception 'FAIL: a request was made as accepted';
    exception when insufficient_privilege then null;
    end;
    begin
        insert into public.organization_connections (organization_a_id, organization_b_id)
        values ('KBZ-B', 'KBZ-A');
        raise exception 'FAIL: a link was written by hand';
    exception when insufficient_privilege then null;
    end;
end $$;
insert into public.connection_requests (id, receiver_user_id, from_organization_id,
    to_organization_id)
values ('0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9', '00000000-0000-0000-0000-00000000000a', 'KBZ-B',
    'KBZ-A');
-- Profiles stay private: a request is sent only from one's own organization, and one's own
-- request opens nothing.
do $$
begin
    if exists (select 1 from public.get_organization_public_profile('KBZ-A')) then
        raise exception 'FAIL: the sender''s own request opened the addressee''s profile';
    end if;
    begin
        insert into public.connection_requests (receiver_user_id, from_organization_id,
            to_organization_id)
        values ('00000000-0000-0000-0000-00000000000b', 'KBZ-A', 'KBZ-B');
        raise exception 'FAIL: a request from another account''s organization was stored';
    exception when insufficient_privilege then null;
    end;
end $$;
-- Nor does such a request that an older project still holds.
reset role;
insert into public.connection_requests (user_id, receiver_user_id, from_organization_id,
    to_organization_id)
values ('00000000-0000-0000-0000-00000000000b', '00000000-0000-0000-0000-00000000000b', 'KBZ-A',
    'KBZ-B');
set role authenticated;
do $$
begin
    if exists (select 1 from public.get_organization_public_profile('KBZ-A')) then
        raise exception 'FAIL: a forged request opened another account''s profile';
    end if;
end $$;
reset role;
delete from public.connection_requests where from_organization_id = 'KBZ-A';
set role authenticated;
set request.jwt.claim.sub = '00000000-0000-0000-0000-00000000000a';
do $$
begin
    if not exists (select 1 from public.get_organization_public_profile('KBZ-B')) then
        raise exception 'FAIL: a request does not make the sender visible';
    end if;
    if not public.accept_connection_request('0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9') then
        raise exception 'FAIL: the receiver could not accept';
    end if;
    if (select count(*) from public.organization_connections) <> 1
        or (select status from public.connection_requests) <> 'accepted' then
        raise exception 'FAIL: acceptance did not write the link';
    end if;
end $$;
reset role;

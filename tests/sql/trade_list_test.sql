\set ON_ERROR_STOP on
-- The list procedures over the books of tests/fixtures/cloud/trade_list_books.json give the
-- fixture's pages, totals and choices to its owner, whatever the other account holds; the
-- embedded backend's test reads the same file.
\set books `cat :'fixtures'/trade_list_books.json`
\o /dev/null
select set_config('torvane.trade_books', :'books', false);

create function pg_temp.fill_trade(owner uuid, books jsonb) returns void language plpgsql as $$
declare
    r jsonb;
    i jsonb;
    x jsonb;
    made bigint;
begin
    for r in select * from jsonb_array_elements(books->'sales') loop
        insert into public.sales (user_id, voucher_number, voucher_date, account, notes,
                total_bs_amount)
            values (owner, r->>'no', r->>'date', r->>'party', r->>'notes',
                (r->>'stated')::numeric)
            returning id into made;
        for i in select * from jsonb_array_elements(r->'items') loop
            insert into public.sale_items (user_id, sale_id, product_name, item, qty, unit, amount)
                values (owner, made, i->>'product', i->>'item', (i->>'qty')::numeric, i->>'unit',
                    (i->>'amount')::numeric);
        end loop;
        for x in select * from jsonb_array_elements(coalesce(r->'sundries', '[]')) loop
            insert into public.sale_bill_sundry (user_id, sale_id, label, amount)
                values (owner, made, 'Charge', (x #>> '{}')::numeric);
        end loop;
    end loop;
    for r in select * from jsonb_array_elements(books->'purchases') loop
        insert into public.purchases (user_id, voucher_number, voucher_date, party, notes,
                gst_nature, mat_centre, total_amount)
            values (owner, r->>'no', r->>'date', r->>'party', r->>'notes', r->>'gst',
                r->>'centre', (r->>'total')::numeric)
            returning id into made;
        for i in select * from jsonb_array_elements(r->'items') loop
            insert into public.purchase_items (user_id, purchase_id, product_name, item, qty, unit,
                    amount)
                values (owner, made, i->>'product', i->>'item', (i->>'qty')::numeric, i->>'unit',
                    (i->>'amount')::numeric);
        end loop;
        for x in select * from jsonb_array_elements(coalesce(r->'sundries', '[]')) loop
            insert into public.purchase_bill_sundry (user_id, purchase_id, label, amount)
                values (owner, made, 'Charge', (x #>> '{}')::numeric);
        end loop;
    end loop;
end $$;
select pg_temp.fill_trade('00000000-0000-0000-0000-0000000000c9',
    current_setting('torvane.trade_books')::jsonb->'other');
select pg_temp.fill_trade('00000000-0000-0000-0000-0000000000d1',
    current_setting('torvane.trade_books')::jsonb->'owner');
\o

set role authenticated;
set request.jwt.claim.sub = '00000000-0000-0000-0000-0000000000d1';
do $$
declare
    books jsonb := current_setting('torvane.trade_books')::jsonb;
    c jsonb;
    got text;
    want text;
begin
    for c in select * from jsonb_array_elements(books->'pages') loop
        select string_agg(coalesce(s.voucher_number, x.voucher_number), '|' order by p.place)
            into got
            from public.trade_list_page(c->>'kind', c->'query',
                coalesce((c->>'offset')::integer, 0), coalesce((c->>'limit')::integer, 100))
                with ordinality as p(id, place)
            left join public.sales s on c->>'kind' = 'sales' and s.id = p.id
            left join public.purchases x on c->>'kind' = 'purchases' and x.id = p.id;
        select string_agg(w.number, '|' order by w.place) into want
            from jsonb_array_elements_text(c->'numbers') with ordinality as w(number, place);
        if got is distinct from want then
            raise exception 'trade_list_page %: % (expected %)', c, got, want;
        end if;
    end loop;
    for c in select * from jsonb_array_elements(books->'totals') loop
        select concat_ws(' ', t.vouchers, round(t.items, 2), round(t.sundries, 2),
                (select string_agg(u->>'unit' || '=' || (u->>'quantity')::double precision, '|'
                    order by u->>'unit' = '', lower(u->>'unit') collate "C")
                    from jsonb_array_elements(t.units) u))
            into got from public.trade_list_totals(c->>'kind', c->'query') t;
        select concat_ws(' ', c->>'vouchers', (c->>'items')::numeric(15,2),
                (c->>'sundries')::numeric(15,2),
                (select string_agg(u->>0 || '=' || (u->>1)::double precision, '|'
                    order by u->>0 = '', lower(u->>0) collate "C")
                    from jsonb_array_elements(c->'units') u))
            into want;
        if got is distinct from want then
            raise exception 'trade_list_totals %: % (expected %)', c, got, want;
        end if;
    end loop;
    for c in select * from jsonb_array_elements(books->'choices') loop
        select string_agg(t.choice, '|' order by t.place) into got
            from public.trade_list_choices(c->>'kind', c->>'column')
                with ordinality as t(choice, place);
        select string_agg(w.choice, '|' order by w.place) into want
            from jsonb_array_elements_text(c->'choices') with ordinality as w(choice, place);
        if got is distinct from want then
            raise exception 'trade_list_choices %: % (expected %)', c, got, want;
        end if;
    end loop;
end $$;
reset role;

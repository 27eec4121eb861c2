\set ON_ERROR_STOP on
-- stock_movement_page over the movements of tests/fixtures/cloud/stock_movement_books.json gives
-- the fixture's pages to its owner, whatever the other account holds; the embedded backend's
-- test reads the same file.
\set books `cat :'fixtures'/stock_movement_books.json`
\o /dev/null
select set_config('torvane.movement_books', :'books', false);

create function pg_temp.fill_movements(owner uuid, movements jsonb) returns void
language plpgsql as $$
declare
    m jsonb;
begin
    for m in select * from jsonb_array_elements(movements) loop
        insert into public.stock_transactions (user_id, narration, product_name, transaction_type,
                total_units_quantity, rate, total_units_value, transaction_date, transaction_id,
                created_at)
            values (owner, m->>'label', m->>'product', m->>'type', (m->>'qty')::numeric,
                (m->>'rate')::numeric, (m->>'value')::numeric, m->>'date', m->>'reference',
                coalesce((m->>'created')::timestamp, now()));
    end loop;
end $$;
select pg_temp.fill_movements('00000000-0000-0000-0000-0000000000e2',
    current_setting('torvane.movement_books')::jsonb->'other');
select pg_temp.fill_movements('00000000-0000-0000-0000-0000000000f3',
    current_setting('torvane.movement_books')::jsonb->'owner');
\o

set role authenticated;
set request.jwt.claim.sub = '00000000-0000-0000-0000-0000000000f3';
do $$
declare
    c jsonb;
    got text;
    want text;
begin
    for c in select * from jsonb_array_elements(
            current_setting('torvane.movement_books')::jsonb->'pages') loop
        select string_agg(s.narration, '|' order by p.place) into got
            from public.stock_movement_page(c->'query', coalesce((c->>'offset')::integer, 0),
                coalesce((c->>'limit')::integer, 100)) with ordinality as p(id, place)
            join public.stock_transactions s on s.id = p.id;
        select string_agg(w.label, '|' order by w.place) into want
            from jsonb_array_elements_text(c->'labels') with ordinality as w(label, place);
        if got is distinct from want then
            raise exception 'stock_movement_page %: % (expected %)', c, got, want;
        end if;
    end loop;
end $$;
reset role;

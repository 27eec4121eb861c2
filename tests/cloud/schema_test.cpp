/*
 * Checks the schema model that is read from SQL text, its compact form, and the SQLite database
 * the embedded store builds from it. Parsing tests feed small SQL strings, a fixture or the
 * bundled schema to the parser and inspect the tables, keys, policies and indexes that come out.
 * Store tests open a database file inside an inner scope so that the backend is destroyed first,
 * then open the same path again, with a newer schema or directly through SQLite, to see what is on
 * disk.
 */
#include "cloud/client/cloud_error.h"
#include "cloud/client/supabase_service.h"
#include "cloud/local/local_backend.h"
#include "cloud/local/schema.h"
#include "support/test_cloud.h"

#include <QTemporaryDir>

#include <SQLiteCpp/SQLiteCpp.h>

#include <gtest/gtest.h>

using namespace torvane;
using namespace torvane::cloud;

namespace {

// Called once for the parsed model and once for the one restored from its compact form, so both
// are held to the same expectations. A failing ASSERT leaves only this helper, not the calling
// test, so the loop there still goes on to the next schema.
void expectFixtureModel(const Schema &schema)
{
    const Table &parties = *schema.table("parties");
    EXPECT_TRUE(parties.identityKey());
    EXPECT_TRUE(parties.rowSecurity);
    EXPECT_EQ(parties.column("user_id")->defaultValue.kind, ColumnDefault::Kind::AuthUid);
    EXPECT_EQ(parties.column("created_at")->defaultValue.kind, ColumnDefault::Kind::Now);
    EXPECT_EQ(parties.column("balance")->scale, 2);
    EXPECT_EQ(parties.column("tags")->defaultValue.literal, "[]");
    ASSERT_NE(parties.column("gstin"), nullptr); // added by a later statement
    // Each key is written as its name with its columns, so one comparison checks the names, the
    // column order and the order of the keys. The primary key has to be listed among the unique
    // keys.
    QStringList keys;
    for (const UniqueKey &k : parties.uniqueKeys)
        keys << k.name + u'(' + k.columns.join(u',') + u')';
    EXPECT_EQ(keys, (QStringList {"parties_pkey(id)", "parties_user_name_key(user_id,name)"}));

    const Table &bills = *schema.table("bills");
    EXPECT_EQ(bills.column("id")->defaultValue.kind, ColumnDefault::Kind::RandomUuid);
    // Fatal because the next lines read the first element, which an empty list does not have.
    ASSERT_EQ(bills.foreignKeys.size(), 1u);
    // This name has the shape PostgreSQL gives an unnamed constraint, table_column_fkey. The name
    // bill_lines_bill_fk checked below does not fit that pattern and has to be kept as it is.
    EXPECT_EQ(bills.foreignKeys[0].name, "bills_party_id_fkey");
    EXPECT_EQ(bills.foreignKeys[0].onDelete, ForeignKey::OnDelete::Cascade);
    EXPECT_EQ(schema.table("notes")->foreignKeys[0].onDelete, ForeignKey::OnDelete::SetNull);
    EXPECT_EQ(schema.table("bill_lines")->foreignKeys[0].name, "bill_lines_bill_fk");

    const Table &requests = *schema.table("requests");
    ASSERT_EQ(requests.policies.size(), 3u);
    EXPECT_EQ(requests.policies[0].usingExpr->kind, PolicyExpr::Kind::Or);
    EXPECT_EQ(requests.policies[1].command, "insert");
    // In PostgreSQL an insert policy can have only a with check expression. The using side has to
    // stay absent, so that a reader can tell it from an expression that was given.
    EXPECT_FALSE(requests.policies[1].usingExpr.has_value());
    // The lookup answers null for a name that is not a table; it does not throw.
    EXPECT_EQ(schema.table("touch"), nullptr);
    EXPECT_EQ(requests.updatableColumns, QStringList {"status"});
    // The position map needs one entry per column, and a position has to lead back to the column
    // of that name. The column gstin is the useful probe: it comes from a later statement, so a
    // map filled only when the table was created would miss it.
    ASSERT_EQ(parties.columnPositions.size(), qsizetype(parties.columns.size()));
    EXPECT_EQ(parties.columns[size_t(parties.columnIndex("gstin"))].name, "gstin");
}

} // namespace

// As parsed, and as the build's compact form carries it to a store.
TEST(Schema, ReadsKeysDefaultsConstraintsAndPoliciesAndKeepsThemCompacted)
{
    const Schema parsed = Schema::parse(test::TestCloud::fixtureSchema());
    for (const Schema &schema : {parsed, Schema::fromCompact(parsed.compact())})
        expectFixtureModel(schema);
    // Broken input has to throw and not give a partial model: an unclosed create table, a valid
    // compact form that lost its end, and text that never was one. Cutting a valid form shows that
    // truncation is noticed even when the beginning reads well.
    EXPECT_THROW(Schema::parse("create table broken ("), CloudError);
    EXPECT_THROW(Schema::fromCompact(parsed.compact().chopped(3)), CloudError);
    EXPECT_THROW(Schema::fromCompact("not a schema"), CloudError);
}

// Compares the schema built into the program with a fresh parse of the bundled SQL, so an edit of
// the SQL that did not reach the built-in form fails here.
TEST(Schema, TheBuildCompilesTheBundledFileAsItIsNow)
{
    const Schema parsed = Schema::parse(LocalBackend::bundledSchema());
    EXPECT_EQ(Schema::bundled().compact(), parsed.compact());
    EXPECT_EQ(Schema::bundled().order(), parsed.order());

    // A policy that looks up another table keeps what it looks up.
    const Schema bundled = Schema::bundled();
    const Table &requests = *bundled.table("connection_requests");
    const auto send = std::find_if(requests.policies.begin(), requests.policies.end(),
        [](const Policy &p) { return p.name == "connection_requests_send"; });
    // Fatal because the iterator is dereferenced right after; find_if gives the end when no policy
    // has that name.
    ASSERT_NE(send, requests.policies.end());
    QStringList looked;
    // Only the direct children of the check expression are looked at. A lookup nested deeper,
    // under a further and/or, would not be counted.
    for (const PolicyExpr &e : send->checkExpr->children)
        if (e.kind == PolicyExpr::Kind::OwnedRow)
            looked << e.refTable + "." + e.refColumn + " " + e.refOwner;
    // No fatal check is needed here: value(0) of an empty list is an empty string, so the prefix
    // test below fails cleanly when nothing was found. The prefix leaves the owner column, the
    // last part of each entry, unchecked.
    EXPECT_EQ(looked.size(), 1);
    EXPECT_TRUE(looked.value(0).startsWith("organizations_metadata.kbz_id"))
        << looked.join(",").toStdString();
}

// The list fixes which tables must exist. The loop after it goes over every table of the schema,
// so a table added later is held to the same rules without being listed.
TEST(Schema, TheApplicationSchemaHasEveryTableOwnedAndSecured)
{
    const Schema schema = Schema::bundled();
    const char *required[] = {"organizations_metadata", "global_settings", "company_folders",
        "financial_years", "connection_requests", "organization_connections", "transactions",
        "transaction_entries", "journals", "gst_rates", "gstr_entries", "gstr3b_summary",
        "accounts", "transports", "contractors", "loans", "sales", "purchases", "sale_items",
        "purchase_items", "roles", "group_accounts", "products", "access_keys"};
    for (const char *name : required)
        EXPECT_NE(schema.table(name), nullptr) << name;
    for (const auto &[name, table] : schema.tables()) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(table.rowSecurity);
        EXPECT_FALSE(table.policies.empty());
        EXPECT_NE(table.primaryKey(), nullptr);
        // A policy the embedded store cannot read would silently refuse everything.
        std::function<bool(const PolicyExpr &)> readable
            = [&, &table = table](const PolicyExpr &e) {
                  // The lambda calls itself for the children, hence std::function with a declared
                  // type. The table is captured through an initialiser because C++17 does not let
                  // a lambda capture a structured binding directly. One unreadable node makes the
                  // whole expression count as unreadable, even beside a readable branch of an or.
                  if (e.kind == PolicyExpr::Kind::False)
                      return false;
                  if (e.kind == PolicyExpr::Kind::OwnerEq && !table.column(e.column))
                      return false;
                  for (const PolicyExpr &c : e.children)
                      if (!readable(c))
                          return false;
                  return true;
              };
        for (const Policy &p : table.policies) {
            // Either side may be absent, as in an insert policy, but not both. That is why the two
            // checks below pass when their side is missing and this one does not.
            EXPECT_TRUE(p.usingExpr || p.checkExpr) << p.name.toStdString();
            EXPECT_TRUE(!p.usingExpr || readable(*p.usingExpr)) << p.name.toStdString();
            EXPECT_TRUE(!p.checkExpr || readable(*p.checkExpr)) << p.name.toStdString();
        }
        // No client chooses a key: each would be an id another account's rows need.
        for (const Column &c : table.columns)
            if (c.defaultValue.kind == ColumnDefault::Kind::Identity) {
                // In PostgreSQL the "by default" form of an identity column takes an id supplied
                // by the insert, while the "always" form refuses it unless the statement
                // explicitly overrides that.
                EXPECT_TRUE(c.defaultValue.always) << c.name.toStdString();
            }
        for (const ForeignKey &fk : table.foreignKeys) {
            // Fatal because the next check looks up a column through this pointer. It ends the
            // whole test, so the tables after this one are not examined.
            ASSERT_NE(schema.table(fk.refTable), nullptr) << fk.name.toStdString();
            EXPECT_NE(schema.table(fk.refTable)->column(fk.refColumn), nullptr)
                << fk.name.toStdString();
        }
    }
    // Two views of the same indexes: the full column list and the first column alone. An index can
    // be sought by its leading column, so any index starting with transaction_id satisfies the
    // first check, while the second wants exactly user_id followed by account.
    const Table &entries = *schema.table("transaction_entries");
    QStringList indexed;
    QStringList leading;
    for (const Index &i : entries.indexes) {
        indexed << i.columns.join(u',');
        leading << i.columns.value(0);
    }
    EXPECT_TRUE(leading.contains("transaction_id"));
    EXPECT_TRUE(indexed.contains("user_id,account"));
}

TEST(Schema, ADatabaseFromAnOlderBuildGainsTheNewColumnsOnOpen)
{
    // Declared first so that it is destroyed last: the folder is removed only after the backend
    // that has the file open is gone.
    QTemporaryDir dir;
    const QString path = dir.filePath("old.db");
    const QString v1 = "create table if not exists public.items (id bigint generated by default as "
                       "identity primary key, "
                       "name text not null);";
    {
        LocalBackend old(path, {v1, true});
        // The lambda is called on the spot to build the draft, which goes straight to the backend,
        // so no client is needed for this one insert.
        old.run([] {
            QueryDraft draft;
            draft.table = "items";
            draft.action = QueryDraft::Action::Insert;
            draft.rows = {{{"name", "kept"}}};
            return draft;
        }());
    }
    // The three added columns are different cases for a table that already has a row: a constant
    // default, a required column whose default is now(), and a nullable column with no default.
    // SQLite's own ALTER TABLE cannot add a column with a non-constant default to a table holding
    // rows, so stamped_at needs other handling than grade.
    const QString v2 = v1
        + "alter table public.items add column if not exists grade text default 'B';"
          "alter table public.items add column if not exists stamped_at timestamp not null default "
          "now();"
          "alter table public.items add column if not exists qty integer;";
    LocalBackend upgraded(path, {v2, true});
    // The client takes shared ownership, but the backend lives on the stack, so the empty deleter
    // keeps the pointer from deleting it. The client is declared later and therefore destroyed
    // before the backend.
    CloudClient client(std::shared_ptr<Backend>(&upgraded, [](Backend *) {}));
    const Row row = client.from("items").select("*").single();
    EXPECT_EQ(row.value("name"), "kept");
    EXPECT_EQ(row.value("grade"), "B");
    EXPECT_FALSE(row.value("stamped_at").toString().isEmpty());
    EXPECT_TRUE(row.contains("qty"));
    // The insert leaves grade out and has to get 'B', which shows that the default works for new
    // rows as well as for the old one. The int 3 is expected back as a 64-bit integer.
    EXPECT_EQ(client.from("items")
                  .insert(Row {{"name", "new"}, {"qty", 3}})
                  .select("grade, qty")
                  .single(),
        (Row {{"grade", "B"}, {"qty", 3LL}}));
}

TEST(Schema, AnIndexTheSchemaDropsLeavesADatabaseFromAnOlderBuild)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("old.db");
    const QString table = "create table if not exists public.items (id bigint generated by default "
                          "as identity primary key, name text);";
    const QString v1 = table + "create index if not exists items_name_idx on public.items (name);";
    // Opens its own connection on each call and closes it on return. It therefore reads what the
    // file holds at that moment and is out of the way when the next backend opens the file.
    const auto indexNames = [&path] {
        SQLite::Database db(path.toStdString());
        SQLite::Statement read(
            db, "select name from sqlite_master where type = 'index' and tbl_name = 'items'");
        QStringList names;
        while (read.executeStep())
            names << QString::fromStdString(read.getColumn(0).getString());
        return names;
    };
    {
        LocalBackend old(path, {v1, true});
    }
    // Without this the last check would prove nothing, since an index that was never built is
    // missing too.
    ASSERT_TRUE(indexNames().contains("items_name_idx"));

    // This text only drops the index and never creates it, so the index can come only from the
    // older file. The parse below joins create and drop instead, to show that the model forgets
    // the index yet keeps its name in the dropped list.
    const QString v2 = table + "drop index if exists public.items_name_idx;";
    const Schema schema = Schema::parse(v1 + "drop index if exists public.items_name_idx;");
    EXPECT_TRUE(schema.table("items")->indexes.empty());
    EXPECT_EQ(schema.droppedIndexes(), QStringList {"items_name_idx"});
    {
        LocalBackend upgraded(path, {v2, true});
    }
    EXPECT_FALSE(indexNames().contains("items_name_idx"));
}

// Each case adds one statement to two valid tables, so the error can come only from that
// statement. The codes are PostgreSQL's: 42703 for an unknown column, 42P01 for an unknown table
// and 0A000 for something not supported.
TEST(Schema, RefusesWhatItCannotModelNamingTheStatement)
{
    const QString tables = "create table public.p (id bigint generated always as identity primary "
                           "key, user_id uuid, code text unique);\n"
                           "create table public.c (id bigint generated always as identity primary "
                           "key, user_id uuid, p_code text, p_id bigint);\n";
    struct Case
    {
        QString sql;
        const char *code;
        const char *named; // a piece of the statement or key the error names
    };
    // Neighbouring cases differ in one piece. The column p_code exists, so the second key fails on
    // the parent's "nope". Of the exists policies, c_any has no owner condition, c_other compares
    // the owner with c.user_id instead of auth.uid(), and c_far has the owner condition but reads
    // a table that does not exist.
    const Case cases[] = {
        {"alter table public.c add constraint c_p_fk foreign key (missing) references public.p;",
            "42703", "c_p_fk"},
        {"alter table public.c add constraint c_p_fk foreign key (p_code) references public.p "
         "(nope);",
            "42703", "c_p_fk"},
        {"alter table public.c add constraint c_q_fk foreign key (p_id) references public.q;",
            "42P01", "c_q_fk"},
        {"create policy \"c_fn\" on public.c for select using (lower(p_code) = 'x');", "0A000",
            "create policy \"c_fn\""},
        {"create policy \"c_not\" on public.c for select using (not (user_id = auth.uid()));",
            "0A000", "create policy \"c_not\""},
        {"create policy \"c_gone\" on public.c for select using (gone = auth.uid());", "42703",
            "create policy \"c_gone\""},
        {"create policy \"c_any\" on public.c for insert with check (exists (select 1 from "
         "public.p where p.code = c.p_code));",
            "0A000", "create policy \"c_any\""},
        {"create policy \"c_other\" on public.c for insert with check (exists (select 1 from "
         "public.p x where x.code = c.p_code and x.user_id = c.user_id));",
            "0A000", "create policy \"c_other\""},
        {"create policy \"c_far\" on public.c for insert with check (exists (select 1 from "
         "public.q x where x.code = c.p_code and x.user_id = auth.uid()));",
            "42P01", "create policy \"c_far\""},
        {"grant update (gone) on public.c to authenticated;", "42703", "grant update (gone)"},
        {"grant select on public.nowhere to authenticated;", "42P01", "public.nowhere"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        try {
            // Reaching the next line means nothing was thrown. The failure is recorded without
            // leaving the loop, so the remaining cases still run.
            Schema::parse(tables + c.sql);
            ADD_FAILURE() << "accepted";
        } catch (const CloudError &e) {
            EXPECT_EQ(e.code(), c.code);
            // The two texts are joined because the name may stand in either of them.
            EXPECT_TRUE((e.message() + e.details()).contains(QLatin1String(c.named)))
                << e.message().toStdString() << " / " << e.details().toStdString();
        }
    }

    // A key other than id, read as the parent's unique column; modelled shapes read as written.
    const Schema schema = Schema::parse(tables
        + "alter table public.c add constraint c_p_fk foreign key (p_code) references public.p "
          "(code);\n"
          "alter table public.c add constraint c_pid_fk foreign key (p_id) references public.p;\n"
          "create policy \"c_mine\" on public.c as restrictive for all using "
          "(user_id = (select auth.uid()) or p_code = 'shared');\n"
          "revoke delete on public.c from authenticated;\n");
    const Table &c = *schema.table("c");
    // The first key names its parent column. The second names none and so takes the parent's
    // primary key, id.
    EXPECT_EQ(c.foreignKeys[0].refColumn, "code");
    EXPECT_EQ(c.foreignKeys[1].refColumn, "id");
    EXPECT_FALSE(c.policies[0].permissive);
    // The SQL above contains no grant, so select is allowed from the start and the revoke takes
    // away delete alone.
    EXPECT_FALSE(c.allows("delete"));
    EXPECT_TRUE(c.allows("select"));
    const Schema restored = Schema::fromCompact(schema.compact());
    const Table &compacted = *restored.table("c");
    EXPECT_FALSE(compacted.allows("delete"));
    EXPECT_FALSE(compacted.policies[0].permissive);
    // The children keep their written order: the user_id comparison is child 0 and p_code =
    // 'shared' is child 1. The size is checked fatally because child 1 is read next.
    ASSERT_EQ(compacted.policies[0].usingExpr->children.size(), 2u);
    EXPECT_EQ(compacted.policies[0].usingExpr->children[1].value, "shared");
}

// Three partial indexes go in and one is kept. items_open_idx is left out because it filters on a
// value, and items_one_idx although its condition has the same form as the kept one: it is unique.
TEST(Schema, APartialIndexOnASetColumnIsBuiltAsOneAndOtherPartialIndexesAreLeftOut)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("partial.db");
    const QString sql
        = "create table if not exists public.items (id bigint generated by default as identity "
          "primary key, owner text, link bigint, state text);"
          "create index if not exists items_link_idx on public.items (owner, link) where link is "
          "not null;"
          "create index if not exists items_open_idx on public.items (owner) where state = 'open';"
          "create unique index if not exists items_one_idx on public.items (link) where link is "
          "not null;";
    const Schema schema = Schema::parse(sql);
    ASSERT_EQ(schema.table("items")->indexes.size(), 1u);
    EXPECT_EQ(schema.table("items")->indexes.front().onlySet, "link");
    {
        LocalBackend backend(path, {sql, true});
    }
    SQLite::Database db(path.toStdString());
    SQLite::Statement read(
        db, "select name, sql from sqlite_master where type = 'index' and tbl_name = 'items'");
    // A QMap keeps its keys sorted, so the result does not depend on the order in which SQLite
    // lists the indexes.
    QMap<QString, QString> indexes;
    while (read.executeStep())
        indexes.insert(QString::fromStdString(read.getColumn(0).getString()),
            QString::fromStdString(read.getColumn(1).getString()));
    EXPECT_EQ(indexes.keys(), QStringList {"items_link_idx"});
    EXPECT_TRUE(indexes.value("items_link_idx").endsWith("WHERE \"link\" IS NOT NULL"))
        << indexes.value("items_link_idx").toStdString();
}

// A voucher's lines are read by its id alone (taking a voucher back, a ledger day, the other
// side of a statement line) through the voucher-lines index; books of an older build lose the
// single-column index it replaces, which every line written paid for.
TEST(Schema, AVouchersLinesAreSoughtByItsIdInNewAndOlderBooks)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("books.db");
    {
        // Opening the store creates transaction_entries, which the hand-made index below needs.
        LocalBackend books(path, {{}, true});
    }
    {
        // SQLiteCpp opens a database read-only unless told otherwise, hence the flag. The retired
        // index is put back by hand to stand for older books, and the scope closes this connection
        // before the store opens the file again.
        SQLite::Database older(path.toStdString(), SQLite::OPEN_READWRITE);
        older.exec("CREATE INDEX transaction_entries_transaction_id_idx ON transaction_entries "
                   "(transaction_id)");
    }
    {
        LocalBackend reopened(path, {{}, true});
    }
    SQLite::Database db(path.toStdString());
    SQLite::Statement retired(db,
        "SELECT count(*) FROM sqlite_master WHERE name = 'transaction_entries_transaction_id_idx'");
    ASSERT_TRUE(retired.executeStep());
    EXPECT_EQ(retired.getColumn(0).getInt(), 0);
    // The statements are only explained, not run, so the table may be empty and the DELETE removes
    // nothing.
    for (const char *read :
        {"SELECT account, account_id, debit_amount, credit_amount FROM transaction_entries WHERE "
         "transaction_id = 1 AND user_id = 'u'",
            "SELECT id FROM transaction_entries WHERE transaction_id = 1",
            "DELETE FROM transaction_entries WHERE transaction_id = 1"}) {
        SQLite::Statement plan(db, std::string("EXPLAIN QUERY PLAN ") + read);
        ASSERT_TRUE(plan.executeStep()) << read;
        // Column 3 of a plan row holds its text. SEARCH means a seek where a pass over the whole
        // table would say SCAN, and the closing bracket after transaction_id=? shows that the seek
        // uses that column alone, even in the query that also filters by user_id.
        const std::string step = plan.getColumn(3).getString();
        EXPECT_NE(step.find("SEARCH transaction_entries USING"), std::string::npos) << step;
        EXPECT_NE(step.find("transaction_entries_voucher_lines_idx (transaction_id=?)"),
            std::string::npos)
            << step;
    }
}

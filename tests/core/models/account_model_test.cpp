/*
 * Checks how an account is built from a map of keys and values and how it is written back. Each
 * test hands fromMap a small map that isolates one rule and compares the resulting fields, and
 * toMap is then asked which keys it writes. The tests build their own maps and share no state, so
 * they can run in any order.
 */
#include "core/models/account_model.h"
#include "core/models/model_fields.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(AccountModel, EmptyMapGivesDefaultsAndTwentyOneColumns)
{
    const AccountModel m = AccountModel::fromMap({});
    EXPECT_EQ(m.accountName, "");
    EXPECT_EQ(m.groupAccount, "");
    EXPECT_EQ(m.openingBalance, 0);
    EXPECT_EQ(m.balance, 0);
    EXPECT_TRUE(m.editable && m.isEnabled && m.isActive);
    EXPECT_EQ(m.accountType, "System");
    EXPECT_FALSE(m.id || m.createdAt || m.taxRate || m.isPositive || m.email);

    const Row row = m.toMap();
    EXPECT_EQ(row.size(), 21);
    // The balance field is 0 here, yet no key named balance is written. The amount goes out as
    // current_balance, as the last check of the next test shows.
    for (const char *absent : {"created_at", "gst_nature", "gst_type", "tax_rate",
             "default_percentage", "sundry_type", "is_positive", "id", "user_id", "balance"})
        EXPECT_FALSE(row.contains(absent)) << absent;
    EXPECT_TRUE(row.value("email").isNull());
}

TEST(AccountModel, FlagsAndBalancesFollowTheirKeyRules)
{
    struct Case
    {
        const char *what;
        Row map;
        bool editable, enabled, active;
    };
    // Flags that the map lacks come out true. The camel-case key decides only when it holds a real
    // boolean: isEnabled true beats is_enabled 0, while isActive 1 is a number, so is_active 0
    // decides. The text "1" does not count as the number 1 for editable.
    const Case cases[] = {
        {"stored zeros", {{"is_enabled", 0}, {"is_active", 0}, {"editable", 0}}, false, false,
            false},
        {"camel boolean wins", {{"isEnabled", true}, {"is_enabled", 0}}, true, true, true},
        {"stored ones", {{"is_enabled", 1}, {"editable", 1}}, true, true, true},
        {"camel non-boolean falls to column", {{"isActive", 1}, {"is_active", 0}}, true, true,
            false},
        {"editable text is not 1", {{"editable", "1"}}, false, true, true},
    };
    for (const Case &c : cases) {
        const AccountModel m = AccountModel::fromMap(c.map);
        EXPECT_EQ(m.editable, c.editable) << c.what;
        EXPECT_EQ(m.isEnabled, c.enabled) << c.what;
        EXPECT_EQ(m.isActive, c.active) << c.what;
    }

    // With both keys present balance wins, 250 over 100, and is written back under
    // current_balance. An unreadable created_at leaves the date empty and does not make the whole
    // row fail.
    const AccountModel m = AccountModel::fromMap(
        {{"balance", 250}, {"current_balance", 100}, {"created_at", "not a date"}});
    EXPECT_EQ(m.balance, 250);
    EXPECT_FALSE(m.createdAt.has_value());
    EXPECT_EQ(m.toMap().value("current_balance").toDouble(), 250);
}

TEST(AccountModel, RefusesValuesOfTheWrongKind)
{
    // Nothing is converted here: a numeric text is refused for id and opening_balance, and the
    // number 1 is refused for is_positive although is_enabled accepts it.
    const Row cases[] = {
        {{"id", "7"}},
        {{"accountName", 5}},
        {{"opening_balance", "100"}},
        {{"is_positive", 1}},
    };
    for (const Row &map : cases)
        EXPECT_THROW(AccountModel::fromMap(map), ModelTypeError);
}

} // namespace
} // namespace torvane

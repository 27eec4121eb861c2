/*
 * Checks a store of form maps and field texts that is reached through static calls alone. What one
 * test stores is therefore still there when the next one runs, and the tests stay independent by
 * using different keys. Form maps go in and come out by name, while field texts are filed under a
 * prefixed key and can be written back into an object's "text" property.
 */
#include "core/organization_data_preservation.h"

#include <QObject>
#include <QVariant>

#include <gtest/gtest.h>

using torvane::OrganizationDataPreservation;

namespace {

// Stands in for an input field: setProperty with an undeclared name creates a dynamic property, so
// no Q_OBJECT macro is needed.
class TextHolder : public QObject
{
public:
    explicit TextHolder(const QString &text) { setProperty("text", text); }
    QString text() const { return property("text").toString(); }
};

} // namespace

TEST(OrganizationDataPreservation, KeepsACopyOfTheLastFormDataStored)
{
    OrganizationDataPreservation::TextMap gst {{"gstin", "27AAAAA0000A1Z5"}};
    OrganizationDataPreservation::preserveFormData("gst_details", gst);
    // Alters the local map only; the stored one must still answer with the first number.
    gst.insert("gstin", "changed afterwards");
    EXPECT_EQ(OrganizationDataPreservation::getPreservedFormData("gst_details")->value("gstin"),
        QStringLiteral("27AAAAA0000A1Z5"));

    // Storing under a used key replaces the whole map, so "gstin" is gone, not merged.
    OrganizationDataPreservation::preserveFormData("gst_details", {{"state", "Goa"}});
    const auto kept = OrganizationDataPreservation::getPreservedFormData("gst_details");
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(*kept, (OrganizationDataPreservation::TextMap {{"state", "Goa"}}));
    EXPECT_EQ(OrganizationDataPreservation::getPreservedFormData("never_stored"), std::nullopt);
}

TEST(OrganizationDataPreservation, KeepsFieldTextsUnderTheirControllerKey)
{
    OrganizationDataPreservation::preserveControllerData("businessName", "Shree Traders");
    EXPECT_FALSE(OrganizationDataPreservation::hasPreservedData("businessName"));
    EXPECT_TRUE(OrganizationDataPreservation::hasPreservedData("controller_businessName"));
    // The key exists but holds a text, not a form map.
    EXPECT_EQ(OrganizationDataPreservation::getPreservedFormData("controller_businessName"),
        std::nullopt);
    EXPECT_EQ(OrganizationDataPreservation::getPreservedControllerData("businessName"),
        QStringLiteral("Shree Traders"));
}

TEST(OrganizationDataPreservation, RestoresOnlyANonEmptyText)
{
    OrganizationDataPreservation::preserveControllerData("city", "Pune");
    OrganizationDataPreservation::preserveControllerData("pin", "");
    TextHolder city("typed");
    TextHolder pin("411001");
    TextHolder other("kept");
    // Stored "Pune" overwrites "typed"; the stored empty text and the unknown key leave their
    // fields alone.
    OrganizationDataPreservation::restoreController(&city, "city");
    OrganizationDataPreservation::restoreController(&pin, "pin");
    OrganizationDataPreservation::restoreController(&other, "unknown");
    EXPECT_EQ(city.text(), QStringLiteral("Pune"));
    EXPECT_EQ(pin.text(), QStringLiteral("411001"));
    EXPECT_EQ(other.text(), QStringLiteral("kept"));
}

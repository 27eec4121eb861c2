/*
 * Builds the explanatory text for a contractor's rate type in English or Hindi. text() first looks
 * the rate type up in a table of fixed texts; a type that is not there is treated as a rate on a
 * product, which needs a chosen product and is worked out from the typed rate and the reflection.
 * The option lists and the tables are tied together only by their strings, so renaming an option
 * means renaming its key as well. The tables are built on first use and never change afterwards,
 * and no other state is kept between calls.
 */
#include "ui/workforce/contractor_rate_example.h"

#include <QHash>

#include <cmath>

namespace torvane {

namespace {

using Language = ContractorRateExample::Language;

// One finished example per language, a list entry for each line; text() joins them with line
// breaks.
struct Texts
{
    QStringList english;
    QStringList hindi;
};

// Keyed by the exact strings of rateTypes(). "Rate On Product" has no entry on purpose of the
// lookup in text(): its absence is what leads to the worked example. The figures are part of the
// wording, so a changed rate means recalculating each line in both languages, as in 1500 × 22 =
// 33,000.
const QHash<QString, Texts> &fixedTexts()
{
    static const QHash<QString, Texts> texts {
        {"Rate Per Day",
            {{"Example: Rate = ₹1500/day", "• Works 5 days = ₹1500 × 5 = ₹7,500",
                 "• Works 22 days in month = ₹1500 × 22 = ₹33,000",
                 "• Payment calculated based on actual working days only",
                 "• Ideal for daily wage contractors and temporary workers"},
                {"उदाहरण: दर = ₹1500/दिन", "• 5 दिन काम = ₹1500 × 5 = ₹7,500",
                    "• महीने में 22 दिन = ₹1500 × 22 = ₹33,000", "• केवल काम के दिनों के हिसाब से भुगतान",
                    "• दैनिक मजदूरी वाले ठेकेदारों के लिए बेहतरीन"}}},
        {"Rate Per Hour",
            {{"Example: Rate = ₹200/hour", "• Works 8 hours = ₹200 × 8 = ₹1,600",
                 "• Works 40 hours/week = ₹200 × 40 = ₹8,000",
                 "• Overtime: 10 hours = ₹200 × 10 = ₹2,000",
                 "• Perfect for skilled technicians and consultants"},
                {"उदाहरण: दर = ₹200/घंटा", "• 8 घंटे काम = ₹200 × 8 = ₹1,600",
                    "• सप्ताह में 40 घंटे = ₹200 × 40 = ₹8,000", "• ओवरटाइम: 10 घंटे = ₹200 × 10 = ₹2,000",
                    "• कुशल तकनीशियन और सलाहकारों के लिए उपयुक्त"}}},
        {"Rate Per Month",
            {{"Example: Rate = ₹45,000/month", "• January salary = ₹45,000 (fixed)",
                 "• February salary = ₹45,000 (regardless of working days)",
                 "• Annual income = ₹45,000 × 12 = ₹5,40,000",
                 "• Best for permanent contractors and supervisors"},
                {"उदाहरण: दर = ₹45,000/महीना", "• जनवरी की तनख्वाह = ₹45,000 (निश्चित)",
                    "• फरवरी की तनख्वाह = ₹45,000 (काम के दिन की परवाह नहीं)",
                    "• सालाना आय = ₹45,000 × 12 = ₹5,40,000",
                    "• स्थायी ठेकेदार और सुपरवाइजर के लिए सबसे अच्छा"}}},
        {"Rate Per Week",
            {{"Example: Rate = ₹10,500/week", "• Week 1 completed = ₹10,500",
                 "• 4 weeks in month = ₹10,500 × 4 = ₹42,000",
                 "• 52 weeks/year = ₹10,500 × 52 = ₹5,46,000",
                 "• Suitable for project-based weekly contractors"},
                {"उदाहरण: दर = ₹10,500/सप्ताह", "• पहला सप्ताह पूरा = ₹10,500",
                    "• महीने में 4 सप्ताह = ₹10,500 × 4 = ₹42,000",
                    "• साल में 52 सप्ताह = ₹10,500 × 52 = ₹5,46,000",
                    "• साप्ताहिक प्रोजेक्ट आधारित ठेकेदारों के लिए उपयुक्त"}}},
        {"Rate Per Year",
            {{"Example: Rate = ₹5,40,000/year", "• Monthly installment = ₹5,40,000 ÷ 12 = ₹45,000",
                 "• Quarterly payment = ₹5,40,000 ÷ 4 = ₹1,35,000",
                 "• Half-yearly = ₹5,40,000 ÷ 2 = ₹2,70,000",
                 "• Ideal for annual maintenance contracts"},
                {"उदाहरण: दर = ₹5,40,000/साल", "• मासिक किस्त = ₹5,40,000 ÷ 12 = ₹45,000",
                    "• तिमाही भुगतान = ₹5,40,000 ÷ 4 = ₹1,35,000",
                    "• छमाही = ₹5,40,000 ÷ 2 = ₹2,70,000", "• वार्षिक रखरखाव अनुबंधों के लिए आदर्श"}}},
        {"Fix Amount",
            {{"Example: Rate = ₹1,00,000 (Total Project)", "• Advance payment = ₹50,000 (50%)",
                 "• On completion = ₹50,000 (50%)", "• Total project cost = ₹1,00,000 (fixed)",
                 "• Perfect for construction and renovation projects"},
                {"उदाहरण: दर = ₹1,00,000 (कुल प्रोजेक्ट)", "• अग्रिम भुगतान = ₹50,000 (50%)",
                    "• पूरा होने पर = ₹50,000 (50%)", "• कुल प्रोजेक्ट लागत = ₹1,00,000 (निश्चित)",
                    "• निर्माण और नवीनीकरण प्रोजेक्ट के लिए बेहतरीन"}}},
    };
    return texts;
}

// Lines with %1 for the rate and %2, %3, %4 for the rate times the three factors.
struct ProductLines
{
    // The same numbers are also spelled out in the lines of both languages, so a factor and its
    // wording must change together.
    int factors[3];
    QStringList english;
    QStringList hindi;
};

// Keyed by the exact strings of reflections(). In each entry %2 belongs to the first factor, %3 to
// the second and %4 to the third. For "Reflect Purchase" and a rate of 20 they become 20 × 15 =
// ₹300, 20 × 40 = ₹800 and 20 × 80 = ₹1600.
const QHash<QString, ProductLines> &productLines()
{
    static const QHash<QString, ProductLines> lines {
        {"Reflect On Sale",
            {{10, 50, 100},
                {"• 10 units sold = %1 × 10 = %2 commission",
                    "• 50 units sold = %1 × 50 = %3 commission",
                    "• Monthly sales: 100 units = %1 × 100 = %4",
                    "• This rate applies to: Sales transactions only",
                    "• Best for sales agents and commission-based contractors"},
                {"• 10 यूनिट बेचे = %1 × 10 = %2 कमीशन", "• 50 यूनिट बेचे = %1 × 50 = %3 कमीशन",
                    "• मासिक बिक्री: 100 यूनिट = %1 × 100 = %4",
                    "• यह दर लागू होगी: केवल बिक्री लेनदेन पर",
                    "• सेल्स एजेंट और कमीशन आधारित ठेकेदारों के लिए सबसे अच्छा"}}},
        {"Reflect Purchase",
            {{15, 40, 80},
                {"• 15 units purchased = %1 × 15 = %2 commission",
                    "• 40 units purchased = %1 × 40 = %3 commission",
                    "• Monthly purchases: 80 units = %1 × 80 = %4",
                    "• This rate applies to: Purchase transactions only",
                    "• Best for procurement agents and buying contractors"},
                {"• 15 यूनिट खरीदे = %1 × 15 = %2 कमीशन", "• 40 यूनिट खरीदे = %1 × 40 = %3 कमीशन",
                    "• मासिक खरीद: 80 यूनिट = %1 × 80 = %4", "• यह दर लागू होगी: केवल खरीद लेनदेन पर",
                    "• खरीद एजेंट और खरीदारी ठेकेदारों के लिए सबसे अच्छा"}}},
        {"Both",
            {{10, 25, 100},
                {"• 10 units sold = %1 × 10 = %2 commission",
                    "• 25 units purchased = %1 × 25 = %3 commission",
                    "• Monthly total: 100 units = %1 × 100 = %4",
                    "• This rate applies to: Both sales and purchases",
                    "• Best for sales agents and procurement contractors"},
                {"• 10 यूनिट बेचे = %1 × 10 = %2 कमीशन", "• 25 यूनिट खरीदे = %1 × 25 = %3 कमीशन",
                    "• मासिक कुल: 100 यूनिट = %1 × 100 = %4",
                    "• यह दर लागू होगी: बिक्री और खरीद दोनों पर",
                    "• सेल्स एजेंट और खरीद ठेकेदारों के लिए सबसे अच्छा"}}},
    };
    return lines;
}

// Puts a heading with the rate and the product name above the lines of the chosen reflection. The
// heading is not part of the table because it is the same for each reflection.
QString productExample(
    Language language, const QString &product, const QString &reflection, const QString &rateText)
{
    const double rate = ContractorRateExample::exampleRate(rateText);
    const QString shown = ContractorRateExample::wholeRupees(rate);
    // An unknown reflection falls back to the lines for "Both". value() returns a copy, and
    // binding it to a const reference keeps that copy alive to the end of the function.
    const ProductLines &lines = productLines().value(reflection, productLines().value("Both"));
    // Passing both arguments to one arg() call fills them in together, so a product name that
    // itself contains "%1" is left as it is.
    QStringList out {language == Language::English
            ? QStringLiteral("Example: Rate = %1/unit of %2").arg(shown, product)
            : QStringLiteral("उदाहरण: दर = %1/यूनिट %2 का").arg(shown, product)};
    // replace() changes the string in place, so each line is copied first and the shared table
    // keeps its placeholders. The order of the four replacements does not matter, because the
    // inserted amounts contain no percent sign. The last two lines of each entry have no
    // placeholder and pass through unchanged.
    for (const QString &line : language == Language::English ? lines.english : lines.hindi)
        out << QString(line)
                   .replace("%1", shown)
                   .replace("%2", ContractorRateExample::wholeRupees(rate * lines.factors[0]))
                   .replace("%3", ContractorRateExample::wholeRupees(rate * lines.factors[1]))
                   .replace("%4", ContractorRateExample::wholeRupees(rate * lines.factors[2]));
    return out.join('\n');
}

} // namespace

// "Rate On Product" is the one type whose example depends on the product, the reflection and the
// typed rate.
const QStringList &ContractorRateExample::rateTypes()
{
    static const QStringList types {"Rate Per Day", "Rate On Product", "Rate Per Hour",
        "Rate Per Month", "Rate Per Week", "Rate Per Year", "Fix Amount"};
    return types;
}

const QStringList &ContractorRateExample::reflections()
{
    static const QStringList options {"Reflect On Sale", "Reflect Purchase", "Both"};
    return options;
}

// The rate type decides first: for a type with a fixed text, the product, the reflection and the
// typed rate are all ignored. Only then does a missing product matter, and it yields a prompt to
// choose one in place of an example.
QString ContractorRateExample::text(Language language, const QString &rateType,
    const std::optional<QString> &product, const QString &reflection, const QString &rate)
{
    if (fixedTexts().contains(rateType)) {
        const Texts &texts = fixedTexts()[rateType];
        return (language == Language::English ? texts.english : texts.hindi).join('\n');
    }
    if (!product)
        return language == Language::English
            ? QStringLiteral("Select a product above to see detailed examples of how "
                             "product-based commission rates work with different reflection "
                             "options (sales/purchase/both).")
            : QStringLiteral("उत्पाद आधारित कमीशन दरों के विस्तृत उदाहरण देखने के लिए ऊपर से एक "
                             "उत्पाद चुनें।");
    // The product is known to be set here, since the case without one has returned above.
    return productExample(language, *product, reflection, rate);
}

double ContractorRateExample::exampleRate(const QString &rate)
{
    bool ok = false;
    const double value = rate.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 50.0;
}

QString ContractorRateExample::wholeRupees(double amount)
{
    // The cast to an integer keeps large amounts in plain digits; as a double, arg() would write
    // 1000000 as "1e+06". For example, 1499.5 becomes "₹1500" and 0.4 becomes "₹0".
    return QStringLiteral("₹%1").arg(static_cast<qint64>(std::round(amount)));
}

} // namespace torvane

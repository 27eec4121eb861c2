#pragma once

#include "core/row.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace torvane {

// One ledger account with its bank, GST and bill-sundry details, shaped like an `accounts` row.
// fromMap tries the camelCase key before the column name; toMap writes column names and no
// `user_id` (the backend stamps the signed-in owner).
struct AccountModel
{
    std::optional<qint64> id;
    QString accountName;
    std::optional<QString> phoneNumber;
    std::optional<QString> email;
    QString groupAccount;
    double openingBalance = 0;
    double balance = 0;
    std::optional<QString> addressLine1;
    std::optional<QString> city;
    std::optional<QString> state;
    std::optional<QString> zipCode;
    bool editable = true;
    bool isEnabled = true;
    QString accountType = QStringLiteral("System");
    std::optional<QDateTime> createdAt;
    std::optional<QString> gstNature;
    std::optional<QString> gstType;
    std::optional<double> taxRate;
    std::optional<double> defaultPercentage;
    std::optional<QString> sundryType;
    std::optional<bool> isPositive;
    std::optional<QString> accountNumber;
    std::optional<QString> ifscCode;
    std::optional<QString> branchName;
    std::optional<QString> branchAddress;
    std::optional<QString> bankName;
    std::optional<QString> bankAccountType;
    bool isActive = true;
    std::optional<QString> onlineBankingId;

    // Throws ModelTypeError on a value of the wrong kind.
    static AccountModel fromMap(const Row &map);
    Row toMap() const;
};

} // namespace torvane

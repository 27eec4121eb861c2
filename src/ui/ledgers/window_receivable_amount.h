#pragma once

#include "ui/ledgers/party_dues_screen.h"

namespace torvane {

// The amounts the parties owe the organization: the receivable side of PartyDuesScreen.
class WindowReceivableAmount : public PartyDuesScreen
{
    Q_OBJECT

public:
    explicit WindowReceivableAmount(const Row &organization, QWidget *parent = nullptr)
        : PartyDuesScreen(Side::Receivable, organization, parent)
    { }
};

} // namespace torvane

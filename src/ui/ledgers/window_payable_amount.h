#pragma once

#include "ui/ledgers/party_dues_screen.h"

namespace torvane {

// The amounts the organization owes the parties: the payable side of PartyDuesScreen.
class WindowPayableAmount : public PartyDuesScreen
{
    Q_OBJECT

public:
    explicit WindowPayableAmount(const Row &organization, QWidget *parent = nullptr)
        : PartyDuesScreen(Side::Payable, organization, parent)
    { }
};

} // namespace torvane

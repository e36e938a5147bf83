#pragma once

// The column widths of the statements table, handed to its header and to
// every row so that their cells line up. `consignor` is a least width (that
// column takes the spare width too); the others are exact; `money` is each
// of the Hammer, Charges and Paid columns. `compactActions` asks a row for
// its payment button as an icon.
struct StatementColumns
{
    double consignor = 160;
    double lots = 50;
    double money = 100;
    double balance = 110;
    double actions = 250;
    bool compactActions = false;

    static constexpr StatementColumns wide() { return {160, 50, 100, 110, 250, false}; }
    static constexpr StatementColumns compact() { return {160, 36, 86, 94, 136, true}; }
    // How far the consignor column gives way when even the compact columns
    // do not fit (the window's least width holds them no other way); the
    // name is cut short before anything else is.
    static constexpr double leastConsignor = 64;

    // The least width of a line of cells `spacing` apart.
    int width(int spacing) const
    {
        return int(consignor + lots + 3 * money + balance + actions) + 6 * spacing;
    }

    friend bool operator==(const StatementColumns&, const StatementColumns&) = default;
};

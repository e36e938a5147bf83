/*
 * Checks the editor for contract terms from the outside, through its controls. EditorRig holds the
 * terms and gives the editor two callbacks, one that reads them and one that replaces them and
 * counts the write. A simulated key, click or choice therefore ends in rig.terms, which tests
 * compare as a whole, while the editor's fields, tiers and examples are read back as shown. The
 * tables controlCases and exampleCases feed two data-driven tests by index. Tests that type need
 * rig.ready() first, and changes made through the model show only after events have run.
 */
#include "testsupport/widgets/ScreenTestSupport.h"

#include "Quillmarsh/shell/AmountRow.h"
#include "Quillmarsh/shell/InlineWarning.h"
#include "Quillmarsh/shell/MoneyField.h"
#include "Quillmarsh/shell/PercentField.h"
#include "Quillmarsh/shell/TermsEditor.h"
#include "testsupport/widgets/ToolTips.h"
#include "testsupport/widgets/Typing.h"

#include "QuillmarshKit/ledger/ContractTerms.h"
#include "QuillmarshKit/ledger/Money.h"
#include "testsupport/StoredTree.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// Lets test columns carry a Tier and, through it, a QList of tiers.
Q_DECLARE_METATYPE(Tier)

namespace {

// Dereferences without a check, so the text must be a valid number.
Decimal dec(const char* text) { return *Decimal::fromText(text); }

// Makes a failed comparison of whole terms readable in the test's message.
QString json(const ContractTerms& terms) { return QString::fromUtf8(Json::print(Stored::encoded(terms))); }

// Every field holds a value of its own, so a write to the wrong one shows.
ContractTerms richTerms()
{
    ContractTerms terms;
    CommissionRule& rule = terms.commission;
    rule.kind = CommissionKind::percent;
    rule.rate = 30;
    // Filled although the kind is percent, so tests can see that values behind hidden controls
    // survive.
    rule.tiers = {Tier{0, 25}, Tier{1000, 20}};
    rule.tierMode = TierMode::wholeAmount;
    rule.flatAmount = 50;
    rule.minimumPerLot = 10;
    terms.photoFeePerLot = 5;
    terms.lottingFeePerLot = dec("2.50");
    terms.insuranceRate = 1;
    // The two fees start on different bases, one an amount and one a percent, so both sorts of
    // control are on show at once.
    terms.passedFee = FeeAmount{FeeAmount::Basis::flat, 5};
    terms.withdrawnFee = FeeAmount{FeeAmount::Basis::percentOfReserve, 3};
    terms.buyBack = BuyBackRule{BuyBackRule::Basis::percentOfHammer, 12};
    terms.notes = QStringLiteral("Net 30");
    return terms;
}

// Works on a copy, so the caller's terms stay as the reference to compare with.
ContractTerms withKind(ContractTerms terms, CommissionKind kind)
{
    terms.commission.kind = kind;
    return terms;
}

// An editor over terms the test holds: what the editor writes is all that
// changes, and nothing goes through the model.
struct EditorRig
{
    // Members are built in the order written, so the app has to stand before the model taken from
    // it.
    AppRig app;
    AppModel& model = app.make();
    ContractTerms terms;
    // Tells an editor that wrote the same terms again from one that wrote nothing.
    int writes = 0;
    // Declared after the terms and the app, so it is destroyed before them, and the editor inside
    // it goes while what its callbacks use still exists.
    QWidget window;
    TermsEditor* editor;
    QLineEdit* elsewhere = new QLineEdit;

    explicit EditorRig(const ContractTerms& start)
        : terms(start)
    {
        // Both callbacks capture this, so a rig must stay where it was built and not be copied or
        // moved. The write replaces the terms, and the next read returns the new ones.
        editor = new TermsEditor(model, {[this] { return terms; }, [this](const ContractTerms& t) {
                                             terms = t;
                                             ++writes;
                                         }},
                                 QStringLiteral("Intro"));
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(editor);
        layout->addWidget(elsewhere);
        // The fields inherit this locale, which the expected texts such as "1,500" and "$62.50"
        // rely on.
        window.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        window.resize(620, 900);
        window.show();
        window.activateWindow();
    }
    bool ready() { return QTest::qWaitForWindowActive(&window); }

    // Finds a control by its object name. Tier controls share a name, and index picks one by the
    // tier's position, counted from 0. Too high an index gives null; a negative one is not
    // checked.
    template <typename T = QWidget>
    T* control(const QString& name, int index = 0) const
    {
        const QList<T*> found = editor->findChildren<T*>(name);
        return index < found.size() ? found[index] : nullptr;
    }
    QLineEdit* field(const QString& name, int index = 0) const
    {
        // Percent and amount rows wrap their line edit, so it is taken out of them; other number
        // fields are line edits themselves. The index matters only for the latter.
        if (auto* row = control<ZeroAsEmptyRow>(name))
            return row->field();
        return control<MoneyField>(name, index);
    }
    QStringList shownTiers() const
    {
        // Reads the widgets and not the terms, giving for instance "1,000@20" for a tier from 1000
        // at 20 percent.
        QStringList shown;
        for (qsizetype p = 0; p < editor->tierRowCount(); ++p)
            shown << field("tier.from", int(p))->text() + QStringLiteral("@") + field("tier.rate", int(p))->text();
        return shown;
    }
    // The warning widget is there even when it does not apply, so its visibility is what counts.
    // That needs a shown window, as children of a hidden one are not visible.
    bool warningShown() const { return control<InlineWarning>("tierWarning")->isVisible(); }
};

// What a user's choice in a picker does: the shown item, then the signal.
void choose(QComboBox* picker, int index)
{
    // Setting the index from code does not emit activated, which Qt keeps for choices made by the
    // user.
    picker->setCurrentIndex(index);
    emit picker->activated(index);
}

// A click where a user clicks: a check box's box, anything else's middle.
void click(QWidget* control)
{
    // A check box can be stretched far beyond its label, and a click in the empty part does
    // nothing. Six pixels from the left lies within the box.
    if (qobject_cast<QCheckBox*>(control))
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(6, control->height() / 2));
    else
        QTest::mouseClick(control, Qt::LeftButton);
}

// How a case works its control; it decides which of ControlCase's typed and choice is used.
enum class Act { type, choose, click };

// One control and the single change it may make. setup prepares the terms before the editor opens,
// the act works the control, and stored makes the same change by hand on the expected terms.
struct ControlCase
{
    const char* name;
    const char* control;
    int index; // which of the controls with that name: a tier's position
    // Chooses the kind or basis under which the control is visible, and does nothing if it already
    // is.
    std::function<void(ContractTerms&)> setup;
    Act act;
    QString typed;
    // The picker's item position, counted from 0; left at 0 where the act is not a choice.
    int choice;
    std::function<void(ContractTerms&)> stored;
};

const QList<ControlCase>& controlCases()
{
    using K = CommissionKind;
    // Builds a setup that only switches the commission kind, for controls hidden while it is
    // percent.
    const auto kind = [](K k) { return [k](ContractTerms& t) { t.commission.kind = k; }; };
    const auto none = [](ContractTerms&) {};
    // Static, so the list is built once and the reference handed out stays valid. The cases start
    // from richTerms: "add tier", for example, finds 0 at 25 and 1000 at 20 and so expects 2000 at
    // 15, and "other terms" types on after "Net 30".
    static const QList<ControlCase> cases{
        {"commission kind tiered", "commission.kind", 0, none, Act::choose, {}, 1,
         [](ContractTerms& t) { t.commission.kind = K::tiered; }},
        {"commission kind flat", "commission.kind", 0, none, Act::choose, {}, 2,
         [](ContractTerms& t) { t.commission.kind = K::flat; }},
        {"commission kind percent", "commission.kind", 0, kind(K::flat), Act::choose, {}, 0,
         [](ContractTerms& t) { t.commission.kind = K::percent; }},
        {"rate", "commission.rate", 0, none, Act::type, "17.5", 0,
         [](ContractTerms& t) { t.commission.rate = dec("17.5"); }},
        {"tier mode", "commission.tierMode", 0, kind(K::tiered), Act::choose, {}, 1,
         [](ContractTerms& t) { t.commission.tierMode = TierMode::marginal; }},
        {"tier 2 from", "tier.from", 1, kind(K::tiered), Act::type, "1,500", 0,
         [](ContractTerms& t) { t.commission.tiers[1].from = 1500; }},
        {"tier 1 rate", "tier.rate", 0, kind(K::tiered), Act::type, "22", 0,
         [](ContractTerms& t) { t.commission.tiers[0].rate = 22; }},
        {"remove tier 1", "tier.remove", 0, kind(K::tiered), Act::click, {}, 0,
         [](ContractTerms& t) { t.commission.tiers.removeFirst(); }},
        {"add tier", "addTier", 0, kind(K::tiered), Act::click, {}, 0,
         [](ContractTerms& t) { t.commission.tiers.append(Tier{2000, 15}); }},
        {"per sold lot", "commission.flatAmount", 0, kind(K::flat), Act::type, "40", 0,
         [](ContractTerms& t) { t.commission.flatAmount = 40; }},
        {"minimum per sold lot", "commission.minimumPerLot", 0, none, Act::type, "12", 0,
         [](ContractTerms& t) { t.commission.minimumPerLot = 12; }},
        {"minimum with tiers", "commission.minimumPerLot", 0, kind(K::tiered), Act::type, "8", 0,
         [](ContractTerms& t) { t.commission.minimumPerLot = 8; }},
        {"never more than the hammer", "commission.capAtHammer", 0, kind(K::flat), Act::click, {}, 0,
         [](ContractTerms& t) { t.commission.capAtHammer = true; }},
        {"photography", "photoFeePerLot", 0, none, Act::type, "4", 0, [](ContractTerms& t) { t.photoFeePerLot = 4; }},
        {"lotting", "lottingFeePerLot", 0, none, Act::type, "1.25", 0,
         [](ContractTerms& t) { t.lottingFeePerLot = dec("1.25"); }},
        {"insurance", "insuranceRate", 0, none, Act::type, "0.5", 0,
         [](ContractTerms& t) { t.insuranceRate = dec("0.5"); }},
        {"passed basis", "passedFee.basis", 0, none, Act::choose, {}, 2,
         [](ContractTerms& t) { t.passedFee.basis = FeeAmount::Basis::percentOfLowEstimate; }},
        {"passed amount", "passedFee.amount", 0, none, Act::type, "7", 0,
         [](ContractTerms& t) { t.passedFee.amount = 7; }},
        {"withdrawn basis", "withdrawnFee.basis", 0, none, Act::choose, {}, 0,
         [](ContractTerms& t) { t.withdrawnFee.basis = FeeAmount::Basis::flat; }},
        {"withdrawn percent", "withdrawnFee.percent", 0, none, Act::type, "4", 0,
         [](ContractTerms& t) { t.withdrawnFee.amount = 4; }},
        {"buy-back basis", "buyBack.basis", 0, none, Act::choose, {}, 0,
         [](ContractTerms& t) { t.buyBack.basis = BuyBackRule::Basis::sameAsCommission; }},
        {"buy-back percent", "buyBack.percent", 0, none, Act::type, "15", 0,
         [](ContractTerms& t) { t.buyBack.amount = 15; }},
        {"buy-back fixed amount", "buyBack.amount", 0,
         [](ContractTerms& t) { t.buyBack.basis = BuyBackRule::Basis::flat; }, Act::type, "20", 0,
         [](ContractTerms& t) { t.buyBack.amount = 20; }},
        {"other terms", "notes", 0, none, Act::type, " from the sale", 0,
         [](ContractTerms& t) { t.notes = QStringLiteral("Net 30 from the sale"); }},
    };
    return cases;
}

// Terms and what the four example sales must show for them.
struct ExampleCase
{
    const char* name;
    // Receives default-constructed terms; most cases replace them by the standard terms and then
    // change single fields.
    std::function<void(ContractTerms&)> terms;
    // Commission, fees and net at 40, 250, 1000 and 6000.
    std::array<std::array<const char*, 3>, 4> rows;
};

const QList<ExampleCase>& exampleCases()
{
    // Builds the same three tiers for either mode, so the two cases differ by the mode alone.
    const auto tiers = [](TierMode mode) {
        return [mode](ContractTerms& t) {
            // Replaces everything, so it has to come before the single changes.
            t = ContractTerms::standard();
            t.commission.kind = CommissionKind::tiered;
            // Without a minimum the tiers alone decide the commission.
            t.commission.minimumPerLot = 0;
            t.commission.tierMode = mode;
            // At 6000 the whole-amount mode takes 15 percent of everything, 900. The marginal mode
            // takes 25 percent of the first 1000, 20 percent of the next 4000 and 15 percent of
            // the last 1000: 250 + 800 + 150 = 1200.
            t.commission.tiers = {Tier{0, 25}, Tier{1000, 20}, Tier{5000, 15}};
        };
    };
    // A quarter of the hammer, with no fees. Shared by the cases whose changes must leave a sold
    // lot's result alone.
    const std::array<std::array<const char*, 3>, 4> standardRows{
        {{"10", "0", "30"}, {"62.50", "0", "187.50"}, {"250", "0", "750"}, {"1500", "0", "4500"}}};
    static const QList<ExampleCase> cases{
        {"standard terms", [](ContractTerms& t) { t = ContractTerms::standard(); }, standardRows},
        {"flat with a minimum",
         [](ContractTerms& t) {
             t = ContractTerms::standard();
             t.commission.kind = CommissionKind::flat;
             // A flat 50 on a hammer of 40 leaves the consignor 10 short, so the net may be
             // negative.
             t.commission.flatAmount = 50;
         },
         {{{"50", "0", "-10"}, {"50", "0", "200"}, {"50", "0", "950"}, {"50", "0", "5950"}}}},
        {"flat never more than the hammer",
         [](ContractTerms& t) {
             t = ContractTerms::standard();
             t.commission.kind = CommissionKind::flat;
             t.commission.flatAmount = 50;
             // The same 50 is cut down to the hammer of 40, which leaves a net of 0; the higher
             // prices are not affected.
             t.commission.capAtHammer = true;
         },
         {{{"40", "0", "0"}, {"50", "0", "200"}, {"50", "0", "950"}, {"50", "0", "5950"}}}},
        {"percent with a minimum and the cap",
         [](ContractTerms& t) {
             t = ContractTerms::standard();
             t.commission.rate = 20;
             t.commission.minimumPerLot = 60;
             // The cap comes after the minimum: at 40 the rate gives 8, the minimum lifts it to 60
             // and the cap lowers it to 40. At 250 the minimum lifts 50 to 60, and from 1000 on
             // the rate decides.
             t.commission.capAtHammer = true;
         },
         {{{"40", "0", "0"}, {"60", "0", "190"}, {"200", "0", "800"}, {"1200", "0", "4800"}}}},
        {"percent rounded half away from zero",
         [](ContractTerms& t) {
             t = ContractTerms::standard();
             t.commission.rate = dec("12.345");
             t.commission.minimumPerLot = 0;
             // A quarter percent of 250 is 0.625, shown as 0.63; rounding half to even would give
             // 0.62.
             t.insuranceRate = dec("0.25");
         },
         {{{"4.94", "0.10", "34.96"}, {"30.86", "0.63", "218.51"}, {"123.45", "2.50", "874.05"},
           {"740.70", "15", "5244.30"}}}},
        {"whole-amount tiers", tiers(TierMode::wholeAmount),
         {{{"10", "0", "30"}, {"62.50", "0", "187.50"}, {"200", "0", "800"}, {"900", "0", "5100"}}}},
        {"marginal tiers", tiers(TierMode::marginal),
         {{{"10", "0", "30"}, {"62.50", "0", "187.50"}, {"250", "0", "750"}, {"1200", "0", "4800"}}}},
        {"tiers without one from 0",
         [](ContractTerms& t) {
             t.commission.kind = CommissionKind::tiered;
             // Below 500 no tier applies and the rate is 0. At 1000 the 10 percent falls on the
             // whole amount, giving 100, not on the 500 above the start.
             t.commission.tiers = {Tier{500, 10}};
         },
         {{{"0", "0", "40"}, {"0", "0", "250"}, {"100", "0", "900"}, {"600", "0", "5400"}}}},
        {"tiers kept unsorted as typed",
         [](ContractTerms& t) {
             t.commission.kind = CommissionKind::tiered;
             // The tier is found by its start and not by its place in the list: 40 still pays 25
             // percent and 1000 pays 20.
             t.commission.tiers = {Tier{1000, 20}, Tier{0, 25}};
         },
         {{{"10", "0", "30"}, {"62.50", "0", "187.50"}, {"200", "0", "800"}, {"1200", "0", "4800"}}}},
        {"fees for every lot",
         [](ContractTerms& t) {
             t = ContractTerms::standard();
             t.commission.minimumPerLot = 0;
             t.photoFeePerLot = 5;
             t.lottingFeePerLot = dec("2.50");
             // The percentage is added to both fixed fees: at 250 it is 3.75, and with 5 and 2.50
             // the fees come to 11.25.
             t.insuranceRate = dec("1.5");
         },
         {{{"10", "8.10", "21.90"}, {"62.50", "11.25", "176.25"}, {"250", "22.50", "727.50"},
           {"1500", "97.50", "4402.50"}}}},
        // The made-up lot is sold: what unsold and bought-back lots pay never shows.
        {"passed and withdrawn fees",
         [](ContractTerms& t) {
             t = ContractTerms::standard();
             t.passedFee = FeeAmount{FeeAmount::Basis::flat, 50};
             t.withdrawnFee = FeeAmount{FeeAmount::Basis::percentOfReserve, 10};
         },
         standardRows},
        {"buy-back at a fixed amount",
         [](ContractTerms& t) {
             t = ContractTerms::standard();
             t.buyBack = BuyBackRule{BuyBackRule::Basis::flat, 100};
         },
         standardRows},
        {"buy-back at a percent",
         [](ContractTerms& t) {
             t = ContractTerms::standard();
             t.buyBack = BuyBackRule{BuyBackRule::Basis::percentOfHammer, 30};
         },
         standardRows},
    };
    return cases;
}

// Gives the text the editor should show under the rig's locale, so the example table can hold bare
// numbers.
QString usd(const char* amount) { return Money::format(dec(amount), QStringLiteral("USD"), QLocale(QLocale::English, QLocale::UnitedStates)); }

} // namespace

class TermsEditorTest : public QObject
{
    Q_OBJECT

private slots:
    void everyControlWritesItsOwnField_data();
    void everyControlWritesItsOwnField();
    void hiddenFieldsKeepTheirValues();
    void examples_data();
    void examples();
    void examplesFollowEveryKeystrokeInPlace();
    void addTier_data();
    void addTier();
    void tierWarning_data();
    void tierWarning();
    void tierRowsAfterARemovalInTheMiddle();
    void unreadableTextStoresNothing();
    void followsChangesFromOutside();
    void otherTermsKeepEveryTypedCharacter_data();
    void otherTermsKeepEveryTypedCharacter();
    void savesNothingAndMakesNoUndoStep();
    void textsAreInTheTable();
};

void TermsEditorTest::everyControlWritesItsOwnField_data()
{
    // The row carries a position in the table, so ControlCase itself need not be made known to
    // QVariant.
    QTest::addColumn<int>("index");
    for (qsizetype i = 0; i < controlCases().size(); ++i)
        QTest::newRow(controlCases()[i].name) << int(i);
}

void TermsEditorTest::everyControlWritesItsOwnField()
{
    QFETCH(int, index);
    const ControlCase& c = controlCases()[index];
    ContractTerms start = richTerms();
    // Has to run before the rig is built, because the rig copies the terms.
    c.setup(start);
    EditorRig rig(start);
    QVERIFY(rig.ready());

    QWidget* control = rig.control(QString::fromLatin1(c.control), c.index);
    QVERIFY(control);
    // A hidden control could still be worked from code, which would prove nothing about what a
    // user can do.
    QVERIFY2(control->isVisible(), "the control is shown for these terms");
    switch (c.act) {
    case Act::type:
        // The notes are a multi-line editor without a line edit inside. Typing goes on at the end,
        // so the stored text must contain the old one too.
        if (auto* notes = qobject_cast<QPlainTextEdit*>(control)) {
            notes->setFocus();
            notes->moveCursor(QTextCursor::End);
            QTest::keyClicks(notes, c.typed);
        } else {
            // Types into the inner line edit, as the named control may be the row around it.
            retype(rig.field(QString::fromLatin1(c.control), c.index), c.typed);
        }
        break;
    case Act::choose: choose(qobject_cast<QComboBox*>(control), c.choice); break;
    case Act::click: click(control); break;
    }

    ContractTerms expected = start;
    c.stored(expected);
    // Comparing all of the terms catches a control that writes a second field besides its own.
    QVERIFY2(rig.terms == expected, qPrintable(json(rig.terms) + "\n!=\n" + json(expected)));
    // Only a lower bound, since typing several characters may write several times.
    QVERIFY(rig.writes > 0);
}

void TermsEditorTest::hiddenFieldsKeepTheirValues()
{
    const ContractTerms start = richTerms();
    EditorRig rig(start);
    QVERIFY(rig.ready());
    auto* kind = rig.control<QComboBox>("commission.kind");

    // Round the kinds and back: only the kind changes, and every field shows
    // what it held before.
    for (const CommissionKind next : {CommissionKind::tiered, CommissionKind::flat, CommissionKind::percent}) {
        // The picker's items stand in the order of the enum, so its value serves as the item's
        // position.
        choose(kind, int(next));
        // Compared with the terms at the start, so a loss in an earlier round would still show.
        QVERIFY2(rig.terms == withKind(start, next), qPrintable(json(rig.terms)));
    }
    QCOMPARE(rig.field("commission.rate")->text(), QString("30"));
    choose(kind, int(CommissionKind::tiered));
    // The tiers were hidden through two changes of kind and must come back as they were.
    QCOMPARE(rig.shownTiers(), QStringList({"0@25", "1,000@20"}));
    QCOMPARE(rig.control<QComboBox>("commission.tierMode")->currentIndex(), int(TierMode::wholeAmount));
    choose(kind, int(CommissionKind::flat));
    QCOMPARE(rig.field("commission.flatAmount")->text(), QString("50"));
    QVERIFY(!rig.control("commission.rate")->isVisible());

    // A fee's basis keeps its amount: 5 as a fixed amount is 5 percent.
    auto* passed = rig.control<QComboBox>("passedFee.basis");
    choose(passed, int(FeeAmount::Basis::percentOfReserve));
    QCOMPARE(rig.terms.passedFee.amount, Decimal(5));
    // One stored amount has two controls, one for a percent and one for money, and the basis
    // decides which is visible.
    QVERIFY(rig.control("passedFee.percent")->isVisible());
    QVERIFY(!rig.control("passedFee.amount")->isVisible());
    QCOMPARE(rig.field("passedFee.percent")->text(), QString("5"));
    choose(passed, int(FeeAmount::Basis::flat));
    QCOMPARE(rig.field("passedFee.amount")->text(), QString("5"));

    // "Same as the commission" shows no amount and keeps it.
    auto* buyBack = rig.control<QComboBox>("buyBack.basis");
    choose(buyBack, int(BuyBackRule::Basis::sameAsCommission));
    QVERIFY(!rig.control("buyBack.percent")->isVisible());
    QVERIFY(!rig.control("buyBack.amount")->isVisible());
    choose(buyBack, int(BuyBackRule::Basis::flat));
    // The 12 was entered as a percent of the hammer and is kept through the basis that shows no
    // amount.
    QCOMPARE(rig.terms.buyBack.amount, Decimal(12));
    QCOMPARE(rig.field("buyBack.amount")->text(), QString("12"));

    // After all the switching just two things may differ from the start; the passed fee's basis
    // was set back above.
    ContractTerms expected = withKind(start, CommissionKind::flat);
    expected.buyBack.basis = BuyBackRule::Basis::flat;
    QVERIFY2(rig.terms == expected, qPrintable(json(rig.terms)));
}

void TermsEditorTest::examples_data()
{
    QTest::addColumn<int>("index");
    for (qsizetype i = 0; i < exampleCases().size(); ++i)
        QTest::newRow(exampleCases()[i].name) << int(i);
}

void TermsEditorTest::examples()
{
    QFETCH(int, index);
    const ExampleCase& c = exampleCases()[index];
    ContractTerms terms;
    // Each case starts from fresh defaults, which its function replaces or changes.
    c.terms(terms);

    // Computed without a widget, so a wrong number can be told from wrong display in the
    // comparisons below.
    const QList<TermsExample> rows = TermsEditor::examples(terms);
    QCOMPARE(rows.size(), 4);
    // In the same order as the rows of ExampleCase.
    const char* hammers[] = {"40", "250", "1000", "6000"};
    EditorRig rig(terms);
    QVERIFY(rig.ready());
    const QList<QStringList> shown = rig.editor->exampleTexts();
    for (int r = 0; r < 4; ++r) {
        const auto& [commission, fees, net] = c.rows[std::size_t(r)];
        QCOMPARE(rows[r], (TermsExample{dec(hammers[r]), dec(commission), dec(fees), dec(net)}));
        // Columns are hammer, commission, fees and net.
        QCOMPARE(shown[r], (QStringList{usd(hammers[r]), usd(commission), usd(fees), usd(net)}));
        // Only a net below zero is red; exactly 0 is not.
        QCOMPARE(rig.editor->exampleNetIsRed(r), dec(net) < Decimal(0));
    }
}

void TermsEditorTest::examplesFollowEveryKeystrokeInPlace()
{
    ContractTerms start = ContractTerms::standard();
    EditorRig rig(start);
    QVERIFY(rig.ready());
    // Row 1 is the sale at 250, and the standard rate takes a quarter of it.
    QCOMPARE(rig.editor->exampleTexts()[1], QStringList({"$250.00", "$62.50", "$0.00", "$187.50"}));
    QCOMPARE(rig.editor->exampleTexts()[0][3], QString("$30.00"));

    // Kept to compare later: a field built anew while the user types would lose focus and cursor.
    QLineEdit* rate = rig.field("commission.rate");
    rate->setFocus(Qt::TabFocusReason);
    // The first key then replaces the whole rate instead of adding to it.
    rate->selectAll();
    QTest::keyClick(rate, Qt::Key_4);
    // 4 percent of 250 is 10. The next key makes it 40 percent and 100, so the examples follow the
    // half-typed number.
    QCOMPARE(rig.editor->exampleTexts()[1][1], QString("$10.00"));
    QTest::keyClick(rate, Qt::Key_0);
    QCOMPARE(rig.editor->exampleTexts()[1][1], QString("$100.00"));
    // Puts the cursor between 4 and 0, where the point turns "40" into "4.0".
    QTest::keyClick(rate, Qt::Key_Left);
    QTest::keyClick(rate, Qt::Key_Period);
    // "4.0": the same 4 percent, typed on as it stands.
    QCOMPARE(rate->text(), QString("4.0"));
    // Right after the point: setting the text again would have sent the cursor to the end.
    QCOMPARE(rate->cursorPosition(), 2);
    // 4 percent of 6000.
    QCOMPARE(rig.editor->exampleTexts()[3][1], QString("$240.00"));
    QVERIFY(rate->hasFocus());
    QCOMPARE(rig.field("commission.rate"), rate);

    // Tier rows stay the same widgets while only their values change.
    choose(rig.control<QComboBox>("commission.kind"), int(CommissionKind::tiered));
    // Adding twice ensures a second tier row, whatever tiers the standard terms hold.
    QTest::mouseClick(rig.control("addTier"), Qt::LeftButton);
    QTest::mouseClick(rig.control("addTier"), Qt::LeftButton);
    QLineEdit* second = rig.field("tier.rate", 1);
    retype(second, "12");
    QCOMPARE(rig.terms.commission.tiers[1].rate, Decimal(12));
    // Each key writes the terms and makes the editor read them back, and the row must survive that
    // as the same widget.
    QCOMPARE(rig.field("tier.rate", 1), second);
    QVERIFY(second->hasFocus());
    QCOMPARE(second->cursorPosition(), 2);
    // 1000 at whole-amount 12 %.
    QCOMPARE(rig.editor->exampleTexts()[2][1], QString("$120.00"));

    // A red net turns primary at exactly 0.
    choose(rig.control<QComboBox>("commission.kind"), int(CommissionKind::flat));
    retype(rig.field("commission.flatAmount"), "50");
    QCOMPARE(rig.editor->exampleTexts()[0][3], QString("-$10.00"));
    QVERIFY(rig.editor->exampleNetIsRed(0));
    // The cap brings the commission on 40 down from 50 to 40, so the net rises from -10 to 0.
    click(rig.control("commission.capAtHammer"));
    QCOMPARE(rig.editor->exampleTexts()[0][3], QString("$0.00"));
    QVERIFY(!rig.editor->exampleNetIsRed(0));
}

void TermsEditorTest::addTier_data()
{
    QTest::addColumn<QList<Tier>>("tiers");
    QTest::addColumn<Tier>("added");
    // With nothing to continue from, the first tier covers every price from 0.
    QTest::newRow("none") << QList<Tier>{} << Tier{0, 20};
    QTest::newRow("one from 0") << QList<Tier>{{0, 25}} << Tier{1000, 20};
    // Continues the series: 1000 above the highest start, and 5 points below the last rate.
    QTest::newRow("two") << QList<Tier>{{0, 25}, {1000, 20}} << Tier{2000, 15};
    // 3 less 5 would be negative, so the rate stops at 0.
    QTest::newRow("never below 0") << QList<Tier>{{0, 3}} << Tier{1000, 0};
    // The highest start and the last tier's rate, appended at the end.
    QTest::newRow("unsorted") << QList<Tier>{{500, 10}, {0, 25}} << Tier{1500, 20};
    // Again the last tier sets the rate: 8 less 5 gives 3, not 10 less 5.
    QTest::newRow("equal starts") << QList<Tier>{{500, 10}, {500, 8}} << Tier{1500, 3};
}

void TermsEditorTest::addTier()
{
    QFETCH(QList<Tier>, tiers);
    QFETCH(Tier, added);
    ContractTerms terms = withKind(ContractTerms::standard(), CommissionKind::tiered);
    terms.commission.tiers = tiers;
    EditorRig rig(terms);
    QVERIFY(rig.ready());
    QCOMPARE(rig.editor->tierRowCount(), tiers.size());
    QTest::mouseClick(rig.control("addTier"), Qt::LeftButton);
    // Compares the whole list, so the tiers already there must be neither changed nor sorted.
    QCOMPARE(rig.terms.commission.tiers, tiers + QList<Tier>{added});
    QCOMPARE(rig.editor->tierRowCount(), tiers.size() + 1);
    // The old count is the position of the new row, which must show the start in the field's own
    // format.
    QCOMPARE(rig.field("tier.from", int(tiers.size()))->text(), MoneyField::amountText(added.from, rig.window.locale()));
}

void TermsEditorTest::tierWarning_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<Tier>>("tiers");
    QTest::addColumn<bool>("warns");
    const int tiered = int(CommissionKind::tiered);
    QTest::newRow("no tier from 0") << tiered << QList<Tier>{{500, 10}} << true;
    // A tier from 0 counts wherever it stands in the list.
    QTest::newRow("one from 0, unsorted") << tiered << QList<Tier>{{500, 10}, {0, 25}} << false;
    // An empty list is no gap below a first tier, so there is nothing to warn about.
    QTest::newRow("no tiers") << tiered << QList<Tier>{} << false;
    // Zero is compared as a number, so its written form does not matter.
    QTest::newRow("from 0.00") << tiered << QList<Tier>{{dec("0.00"), 25}} << false;
    QTest::newRow("equal starts above 0") << tiered << QList<Tier>{{500, 10}, {500, 20}} << true;
    QTest::newRow("equal starts at 0") << tiered << QList<Tier>{{0, 25}, {0, 10}} << false;
    // The same gap is harmless here, because tiers have no effect on a percent commission.
    QTest::newRow("percent kind") << int(CommissionKind::percent) << QList<Tier>{{500, 10}} << false;
}

void TermsEditorTest::tierWarning()
{
    QFETCH(int, kind);
    QFETCH(QList<Tier>, tiers);
    QFETCH(bool, warns);
    ContractTerms terms = withKind(ContractTerms::standard(), CommissionKind(kind));
    terms.commission.tiers = tiers;
    // The rule is checked on its own first, then as the visible warning.
    QCOMPARE(TermsEditor::warnsAboutTiers(terms), warns);
    EditorRig rig(terms);
    QVERIFY(rig.ready());
    QCOMPARE(rig.warningShown(), warns);
    // The text is there even while the warning is hidden, so this holds for each row.
    QCOMPARE(rig.control<InlineWarning>("tierWarning")->text(),
             QString("Below the first tier the rate is 0%. Add a tier from 0 to charge every lot."));
    // Tiers are stored as typed: the editor sorts and merges nothing.
    QCOMPARE(rig.terms.commission.tiers, tiers);
    // Opening and showing the editor must not write the terms back.
    QCOMPARE(rig.writes, 0);
}

void TermsEditorTest::tierRowsAfterARemovalInTheMiddle()
{
    ContractTerms terms = withKind(ContractTerms::standard(), CommissionKind::tiered);
    terms.commission.tiers = {Tier{0, 25}, Tier{1000, 20}, Tier{5000, 15}};
    EditorRig rig(terms);
    QVERIFY(rig.ready());
    QCOMPARE(rig.shownTiers(), QStringList({"0@25", "1,000@20", "5,000@15"}));
    // Remembered to see that the row before the removed one is kept and not rebuilt.
    QLineEdit* firstFrom = rig.field("tier.from", 0);

    QTest::mouseClick(rig.control("tier.remove", 1), Qt::LeftButton);
    // Lets queued events run before the rows are read, as the click removes a row that contains
    // the clicked button.
    QCoreApplication::processEvents();
    QCOMPARE(rig.terms.commission.tiers, QList<Tier>({Tier{0, 25}, Tier{5000, 15}}));
    QCOMPARE(rig.editor->tierRowCount(), 2);
    QCOMPARE(rig.shownTiers(), QStringList({"0@25", "5,000@15"}));
    QCOMPARE(rig.field("tier.from", 0), firstFrom);
    // The former third tier has moved up, so its names must be renumbered. Spoken positions count
    // from 1, those in code from 0.
    QCOMPARE(rig.field("tier.from", 1)->accessibleName(), QString("Tier 2 starts at"));
    QCOMPARE(rig.control("tier.remove", 1)->accessibleName(), QString("Remove tier 2"));

    // The row now at position 2 edits what stands there.
    retype(rig.field("tier.rate", 1), "14");
    // A row still bound to its old position 2 would miss the list or change the wrong tier.
    QCOMPARE(rig.terms.commission.tiers, QList<Tier>({Tier{0, 25}, Tier{5000, 14}}));

    // Removing the first leaves one row with the former second tier.
    QTest::mouseClick(rig.control("tier.remove", 0), Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(rig.shownTiers(), QStringList({"5,000@14"}));
    // What is left starts at 5000, so prices below it have no rate.
    QVERIFY(rig.warningShown());

    // Emptying the only tier's start stores 0, and the warning goes.
    retype(rig.field("tier.from", 0), QString());
    QCOMPARE(rig.terms.commission.tiers, QList<Tier>({Tier{0, 14}}));
    QVERIFY(!rig.warningShown());
    rig.elsewhere->setFocus(Qt::TabFocusReason);
    // A tier's start shows its zero, whereas percent and amount rows turn empty.
    QCOMPARE(rig.field("tier.from", 0)->text(), QString("0"));

    // A position that has left the list changes nothing.
    QCOMPARE(TermsEditor::withTierRemoved(rig.terms, 3), rig.terms);
    QCOMPARE(TermsEditor::withTierRemoved(rig.terms, -1), rig.terms);
}

void TermsEditorTest::unreadableTextStoresNothing()
{
    const ContractTerms start = richTerms();
    EditorRig rig(start);
    QVERIFY(rig.ready());
    const QString notSaved = QStringLiteral("This isn’t a number, so it wasn’t saved.");
    // These are all visible for richTerms and cover percent rows as well as amounts.
    for (const char* name : {"commission.rate", "commission.minimumPerLot", "insuranceRate", "passedFee.amount"}) {
        QLineEdit* field = rig.field(name);
        retype(field, "x12");
        QCOMPARE(shownToolTip(field), notSaved);
        // A readable number, but a negative one: it is refused with the same message as letters.
        retype(field, "-5");
        QCOMPARE(shownToolTip(field), notSaved);
        // Compared after each field, and the message names the field that wrote something.
        QVERIFY2(rig.terms == start, name);
    }
    choose(rig.control<QComboBox>("commission.kind"), int(CommissionKind::tiered));
    retype(rig.field("tier.from", 1), "a lot");
    QCOMPARE(shownToolTip(rig.field("tier.from", 1)), notSaved);
    // Tiers have a different kind of field from the rows above, and it must refuse letters too.
    QCOMPARE(rig.terms.commission.tiers, start.commission.tiers);

    // Emptied, a percent or an amount stores 0 and shows empty once left.
    retype(rig.field("commission.minimumPerLot"), QString());
    // Stored at once, while the field still has the focus.
    QCOMPARE(rig.terms.commission.minimumPerLot, Decimal(0));
    retype(rig.field("insuranceRate"), QString());
    QCOMPARE(rig.terms.insuranceRate, Decimal(0));
    // The field settles its text only when left, so the focus moves before the comparison.
    rig.elsewhere->setFocus(Qt::TabFocusReason);
    QCOMPARE(rig.field("insuranceRate")->text(), QString());
    QCOMPARE(rig.field("insuranceRate")->placeholderText(), QString("0"));
}

void TermsEditorTest::followsChangesFromOutside()
{
    AppRig app;
    AppModel& model = app.make();
    auto* extra = new QLabel(QStringLiteral("Extra"));
    // Unlike in the rig, the terms live in the model's library here, so changes can come from
    // outside the editor, undo included.
    TermsEditor editor(model,
                       {[&model] { return model.library().defaultTerms; },
                        [&model](const ContractTerms& terms) {
                            model.editWithoutUndo([&terms](Library& l) { l.defaultTerms = terms; });
                        }},
                       QStringLiteral("Intro"), extra);
    editor.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // The owner's extra content stands under the intro, above the commission.
    QVERIFY(editor.isAncestorOf(extra) && extra->isVisible());
    QWidget* commission = editor.findChild<QComboBox*>("commission.kind");
    // Both points are converted to the editor's coordinates, because the two widgets may have
    // different parents.
    QVERIFY(extra->mapTo(&editor, QPoint()).y() < commission->mapTo(&editor, QPoint()).y());
    auto* minimum = editor.findChild<AmountRow*>("commission.minimumPerLot");
    QCOMPARE(minimum->field()->text(), QString("10"));

    // An undone change shows once the turn is over, the currency too.
    model.mutate(QStringLiteral("Change"), [](Library& l) {
        l.defaultTerms.commission.minimumPerLot = 15;
        l.house.currencyCode = QStringLiteral("EUR");
    });
    // The editor catches up when events run and not inside mutate, so reading earlier would give
    // the old text.
    QCoreApplication::processEvents();
    QCOMPARE(minimum->field()->text(), QString("15"));
    // A quarter of 40 is 10, which the new minimum lifts to 15, leaving 25.
    QCOMPARE(editor.exampleTexts()[0], QStringList({"€40.00", "€15.00", "€0.00", "€25.00"}));
    app.undo.undo();
    QCoreApplication::processEvents();
    QCOMPARE(minimum->field()->text(), QString("10"));
    QCOMPARE(editor.exampleTexts()[0], QStringList({"$40.00", "$10.00", "$0.00", "$30.00"}));
}

// The text is printed on receipts: a no-break space keeps "30 days" on one
// line there, so typing keeps it, and the text is not set again under the cursor.
void TermsEditorTest::otherTermsKeepEveryTypedCharacter_data()
{
    QTest::addColumn<QString>("notes");
    QTest::newRow("no-break space") << QStringLiteral("Net\u00A030 days");
    QTest::newRow("narrow no-break space") << QStringLiteral("Net 30\u202F%");
    // Qt's text document separates lines by its own paragraph mark, so the line feed has to be
    // turned back when the text is stored.
    QTest::newRow("lines and a tab") << QStringLiteral("Net 30\n\tthen\u00A0monthly");
}

void TermsEditorTest::otherTermsKeepEveryTypedCharacter()
{
    QFETCH(QString, notes);
    ContractTerms start = richTerms();
    start.notes = notes;
    EditorRig rig(start);
    QVERIFY(rig.ready());
    auto* edit = rig.control<QPlainTextEdit>("notes");
    edit->setFocus();
    // The new characters go behind the existing text, so all of it must come back unchanged.
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, "!?");
    // QPlainTextEdit::toPlainText turns a no-break space into an ordinary one, which this
    // comparison would reveal.
    QCOMPARE(rig.terms.notes, notes + QStringLiteral("!?"));
}

void TermsEditorTest::savesNothingAndMakesNoUndoStep()
{
    EditorRig rig(ContractTerms::standard());
    QVERIFY(rig.ready());
    retype(rig.field("commission.rate"), "30");
    click(rig.control("commission.capAtHammer"));
    // Confirms that the edits did reach the terms; otherwise the checks below would pass for an
    // editor that does nothing.
    QCOMPARE(rig.terms.commission.rate, Decimal(30));
    QVERIFY(rig.terms.commission.capAtHammer);
    // Moves the app's test clock on, so that a delayed save would get its chance to run.
    rig.app.clock.advance(1000ms);
    QCOMPARE(rig.app.undo.count(), 0);
    QVERIFY(!rig.app.libraryWritten());
    // Still equal to an untouched library: the edits went through the callbacks and not into the
    // model.
    QCOMPARE(rig.model.library(), Library());
}

void TermsEditorTest::textsAreInTheTable()
{
    const QStringList missing = textsMissingFromTranslationSource(translationTable(), [] {
        ContractTerms terms = richTerms();
        terms.commission.kind = CommissionKind::tiered;
        // A single tier above 0 brings up the warning, so that its text is looked up as well.
        terms.commission.tiers = {Tier{500, 10}};
        EditorRig rig(terms);
        // On failure this returns from the lambda only, and the comparison below still runs.
        QVERIFY(rig.ready());
    });
    QCOMPARE(missing, QStringList());
}

SCREENS_TEST_MAIN(TermsEditorTest)
#include "tst_termseditor.moc"

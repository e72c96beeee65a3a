// The forecast's figures say only what they know: 0 and 100 % where proved, "< 0,1 %" and
// "> 99,9 %" where the seasons alone cannot tell, the language's decimal sign.
#include <QTest>

#include "league/chance_text.h"

using namespace velmora;

// Lets Qt Test keep a Proof in a data column and fetch it again. The macro specialises a Qt
// template, so it has to stand outside any namespace and use the full name.
Q_DECLARE_METATYPE(velmora::Proof)

class ChanceTextTest : public QObject {
    Q_OBJECT
private slots:
    // The chance comes from simulated seasons, the two proofs from reasoning: can says whether the
    // place is still possible, clinched whether it is certain. Only a proof turns 0 or 1 into a
    // plain 0 % or 100 %.
    void text_data() {
        QTest::addColumn<double>("chance");
        QTest::addColumn<Proof>("can");
        QTest::addColumn<Proof>("clinched");
        QTest::addColumn<QString>("ru");
        QTest::addColumn<QString>("en");
        const Proof u = Proof::Undetermined, yes = Proof::Yes, no = Proof::No;
        QTest::newRow("proved out") << 0.0 << no << no << "0 %"
                                    << "0 %";
        QTest::newRow("proved in") << 1.0 << yes << yes << "100 %"
                                   << "100 %";
        QTest::newRow("never seen, not proved out") << 0.0 << u << no << "< 0,1 %"
                                                    << "< 0.1 %";
        QTest::newRow("never seen, proved possible") << 0.0 << yes << no << "< 0,1 %"
                                                     << "< 0.1 %";
        QTest::newRow("always seen, not proved") << 1.0 << yes << u << "> 99,9 %"
                                                 << "> 99.9 %";
        // This is 0.09 %, below the smallest figure shown, so the bound is written instead of a
        // rounded 0,1 %.
        QTest::newRow("below a tenth") << 0.0009 << u << u << "< 0,1 %"
                                       << "< 0.1 %";
        QTest::newRow("a tenth") << 0.001 << u << u << "0,1 %"
                                 << "0.1 %";
        QTest::newRow("rounds up to a tenth, not to 0") << 0.00104 << u << u << "0,1 %"
                                                        << "0.1 %";
        QTest::newRow("middle") << 0.4567 << u << u << "45,7 %"
                                << "45.7 %";
        QTest::newRow("ten and more") << 0.1 << u << u << "10,0 %"
                                      << "10.0 %";
        // Exactly 99.9 % is still a figure. The bound begins above it, so 0.9991 two rows down
        // gives "> 99,9 %" although it would round to 99,9 as well.
        QTest::newRow("just below the top") << 0.999 << u << u << "99,9 %"
                                            << "99.9 %";
        QTest::newRow("rounds up to the top tenth") << 0.99851 << u << u << "99,9 %"
                                                    << "99.9 %";
        QTest::newRow("above 99.9") << 0.9991 << u << u << "> 99,9 %"
                                    << "> 99.9 %";
    }
    void text() {
        QFETCH(double, chance);
        QFETCH(Proof, can);
        QFETCH(Proof, clinched);
        QFETCH(QString, ru);
        QFETCH(QString, en);
        // The two languages differ only in the decimal sign passed in.
        QCOMPARE(QString::fromStdString(ChanceText(chance, can, clinched, ',')), ru);
        QCOMPARE(QString::fromStdString(ChanceText(chance, can, clinched, '.')), en);
    }

    // A row's two figures read their own proofs; the caller's sign follows the number.
    void rows() {
        ForecastRow row;
        row.p_first = 0;
        row.p_top3 = 1;
        // The two places get opposite proofs, so a text that read the other place's would fail.
        row.proofs = {Proof::No, Proof::No, Proof::Yes, Proof::Yes};
        QCOMPARE(FirstPlaceText(row, ','), std::string("0 %"));
        // The bytes C2 A0 are a no-break space in UTF-8, given in place of the default sign with
        // its plain space.
        QCOMPARE(TopThreeText(row, ',', "\xC2\xA0%"), std::string("100\xC2\xA0%"));
        // The chance stays 1, but without the proof it may no longer be shown as 100 %.
        row.proofs.clinched_top3 = Proof::Undetermined;
        QCOMPARE(TopThreeText(row, ','), std::string("> 99,9 %"));
    }
};

QTEST_APPLESS_MAIN(ChanceTextTest)
#include "chance_text_test.moc"

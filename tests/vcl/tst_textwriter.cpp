// Short texts and the writer that lays them end to end.
#include "vcl/text/TextWriter.h"

#include <QTest>

#include <array>
#include <stdexcept>

namespace {

// Room for a writer of maxLength characters, as the lists give it.
template <qsizetype maxLength>
struct Room {
    // The writer's limit is maxLength, but the buffer is TShortText::Capacity bytes longer. The
    // braces value-initialise the array, so it starts zero-filled.
    std::array<char, maxLength + TShortText::Capacity> bytes {};
    // Declared after bytes because members are initialised in declaration order, so the array
    // exists before the writer takes its pointer.
    TTextWriter writer {bytes.data(), maxLength};
};

} // namespace

class tst_TextWriter : public QObject {
    Q_OBJECT
private slots:
    void shortTexts_data();
    void shortTexts();
    void piecesMakeOneText_data();
    void piecesMakeOneText();
    void writingPastTheLengthRaises_data();
    void writingPastTheLengthRaises();
    void charactersBeyondLatin1Raise();
};

// Rejected rows fail in the TShortText constructor itself, either at nine characters or at a
// character beyond Latin-1. Eight Latin-1 characters is the longest accepted.
void tst_TextWriter::shortTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("one") << "7" << true;
    QTest::newRow("eight") << "00:07:25" << true;
    QTest::newRow("Latin-1") << "caf\u00e9 \u00ff" << true;
    QTest::newRow("nine") << "00:07:25," << false;
    QTest::newRow("beyond Latin-1") << "\u884c" << false;
}

void tst_TextWriter::shortTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    if (!accepted) {
        QVERIFY_THROWS_EXCEPTION(std::length_error, TShortText {text});
        return;
    }
    // Eight characters of room fits the longest accepted text exactly.
    Room<8> room;
    room.writer << TShortText(text);
    QCOMPARE(room.writer.Text().toString(), text);
}

// Short pieces, then one view, then Chop. For example "00:06:19"+"01"+"03"+"1,"+"3," is 16
// characters, and chopping 1 drops the final comma. Chopping 5 from "ab" leaves an empty text
// rather than raising.
void tst_TextWriter::piecesMakeOneText_data()
{
    QTest::addColumn<QStringList>("shortPieces");
    QTest::addColumn<QString>("view");
    QTest::addColumn<int>("chop");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing") << QStringList {} << "" << 0 << "";
    QTest::newRow("pieces of every length") << QStringList {"00:07:25", "01", "0", "1,", "10,"} << "" << 0
                                            << "00:07:250101,10,";
    QTest::newRow("the last comma chopped") << QStringList {"00:06:19", "01", "03", "1,", "3,"} << "" << 1
                                            << "00:06:1901031,3";
    QTest::newRow("chopping more than there is") << QStringList {"ab"} << "" << 5 << "";
    QTest::newRow("a view after short texts") << QStringList {"  ", "00:06:19", "   "} << "12,13,14,15,16,17" << 0
                                              << "  00:06:19   12,13,14,15,16,17";
    QTest::newRow("a UTF-16 view within Latin-1") << QStringList {"x"} << "\u00e9t\u00e9" << 0 << "x\u00e9t\u00e9";
}

void tst_TextWriter::piecesMakeOneText()
{
    QFETCH(QStringList, shortPieces);
    QFETCH(QString, view);
    QFETCH(int, chop);
    QFETCH(QString, text);
    Room<64> room;
    for (const QString& piece : shortPieces)
        room.writer << TShortText(piece);
    room.writer << TStringView(QStringView(view));
    room.writer.Chop(chop);
    QCOMPARE(room.writer.Text().toString(), text);
    // Even the row with a UTF-16 view ends as Latin-1 text, since each of its characters fits a
    // byte.
    QVERIFY(room.writer.Text().isLatin1());
}

void tst_TextWriter::writingPastTheLengthRaises_data()
{
    QTest::addColumn<bool>("asView");
    QTest::newRow("short text") << false;
    QTest::newRow("view") << true;
}

// Ten characters of room: 7 then 3 fill it exactly. One more raises std::length_error, by either
// kind of piece, and the text stays as it was.
void tst_TextWriter::writingPastTheLengthRaises()
{
    QFETCH(bool, asView);
    const auto put = [asView](TTextWriter& writer, const QString& piece) {
        if (asView)
            writer << TStringView(QStringView(piece));
        else
            writer << TShortText(piece);
    };
    Room<10> room;
    put(room.writer, "1234567");
    put(room.writer, "890");
    QCOMPARE(room.writer.Text().toString(), QStringLiteral("1234567890"));
    QVERIFY_THROWS_EXCEPTION(std::length_error, put(room.writer, "x"));
    QCOMPARE(room.writer.Text().toString(), QStringLiteral("1234567890"));
}

// With room to spare, a view holding a character beyond Latin-1 raises std::invalid_argument
// rather than std::length_error.
void tst_TextWriter::charactersBeyondLatin1Raise()
{
    Room<16> room;
    room.writer << TShortText(QStringLiteral("ab"));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, room.writer << TStringView(QStringView(u"c\u884c")));
}

QTEST_APPLESS_MAIN(tst_TextWriter)
#include "tst_textwriter.moc"

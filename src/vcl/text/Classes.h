#pragma once
// The base of every control, the event types, and TStrings, the list of
// texts behind every list control.
#include <QAbstractListModel>
#include <QAnyStringView>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class TPackedTexts;
class TStringView;

class TObject {
public:
    virtual ~TObject() = default;
};

using Word = std::uint16_t;
using TShiftState = Qt::KeyboardModifiers;
using TNotifyEvent = std::function<void(TObject* Sender)>;
using TKeyPressEvent = std::function<void(TObject* Sender, QChar& Key)>;
using TKeyEvent = std::function<void(TObject* Sender, Word& Key, TShiftState Shift)>;

// The owner of a TStrings is told when a batch update begins and ends, so it
// can stop painting and repaint once.
class TStringsOwner {
public:
    virtual void StringsUpdating(bool updating) = 0;

protected:
    ~TStringsOwner() = default;
};

// A list of texts that is also the model shown by its owner's view. The
// texts are packed into one buffer (see StringsStorage.h); the view gets a
// QString of a row when it asks for one. Inside a batch update the view is
// detached from the changes (one model reset at the outermost end), so
// filling tens of thousands of rows costs no layout work.
class TStrings : public QAbstractListModel {
    Q_OBJECT
public:
    explicit TStrings(TStringsOwner* owner = nullptr);
    ~TStrings() override;

    int Count() const;
    QString Strings(int index) const;
    // The text at index where the list keeps it, without a copy: valid until
    // the list next changes. Defined in StringsStorage.h.
    TStringView View(int index) const;

    // Appends, or with Sorted places the text in order; returns its index.
    int Add(QAnyStringView text);

    // Adds, as Add does, one Latin-1 text of at most maxLength characters that
    // write(TTextWriter&) puts together straight where the list keeps its
    // texts, with no copy in between. Views of this list's texts taken before
    // the call may be left behind by it; write may take its own. Defined in
    // StringsStorage.h, with the storage it writes into.
    template <typename Write>
    int AddWritten(qsizetype maxLength, Write write);

    // Inserts at 0..Count(); any other index raises EOutOfResources.
    void Insert(int index, QAnyStringView text);
    // Deletes the row at index; an index outside the list deletes nothing.
    void Delete(int index);
    void Clear();

    void BeginUpdate();
    void EndUpdate();

    bool Sorted() const { return m_sorted; }
    void SetSorted(bool sorted);

    // QAbstractListModel
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    void checkIndex(int index) const;
    [[noreturn]] static void raiseIndexError(int index);
    int upperBound(TStringView text) const;
    char* writingRoom(qsizetype bytes);
    int addWritten(TStringView text);
    // Runs insert, which puts one row at index, inside the model's signals.
    template <typename Change>
    void inserting(int index, Change insert);

    TStringsOwner* m_owner;
    std::unique_ptr<TPackedTexts> m_texts;
    int m_updateCount = 0;
    bool m_sorted = false;
};

// Keeps a batch update open for the lifetime of the guard, so that an error
// leaving the batch still ends it.
class TStringsUpdate {
public:
    explicit TStringsUpdate(TStrings& strings)
        : m_strings(strings)
    {
        m_strings.BeginUpdate();
    }
    ~TStringsUpdate() { m_strings.EndUpdate(); }
    TStringsUpdate(const TStringsUpdate&) = delete;
    TStringsUpdate& operator=(const TStringsUpdate&) = delete;

private:
    TStrings& m_strings;
};

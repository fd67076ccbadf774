/*
 * Handles the main window's events. Two fields take a track's minutes and seconds, and Enter in
 * the seconds field checks both, then adds the time to the hidden track store or replaces the
 * selected track. The visible track list and the chooser's numbers are then rebuilt from that
 * store. Picking a number in the chooser runs ListCombinations over the stored tracks and tells a
 * screen reader what it found. The track list's selection decides whether Enter adds or replaces,
 * so each edit that completes sets it back to -1. The window also rolls up to its title bar on a
 * double click there, and its borders do not resize it.
 */
#include "units/Unit1.h"

#include "units/Unit2.h"
#include "vcl/controls/Announcer.h"
#include "vcl/controls/Dialogs.h"
#include "vcl/controls/WindowCalls.h"
#include "vcl/text/SysUtils.h"

TForm1* Form1 = nullptr;
int RolledUp = 0;
int SavedClientHeight = 0;

namespace {
// Shared by every check of a value above 59 in either field; an empty minutes field on Enter in
// Memo1KeyPress also gets this message.
const QString outOfRange = QStringLiteral("0から59までの数値を入力してください");

// What a screen reader is told a handler did with a track, before the track
// as the track list reads it.
const QString trackAdded = QStringLiteral("追加、");
const QString trackReplaced = QStringLiteral("変更、");
const QString trackSelected = QStringLiteral("選択、");
const QString trackRemoved = QStringLiteral("削除、");
}

void TForm1::Memo1KeyPress(TObject*, QChar& Key)
{
    if (Key != QChar(13))
        return;
    // The fields take only digits (ES_NUMBER in FormCreate) and at most two of them, so StrToInt
    // sees 0 to 99; focus moves to the seconds only for 0 to 59.
    if (!Memo1->Text().isEmpty() && StrToInt(Memo1->Text()) < 60) {
        Memo2->SetFocus();
        Key = QChar(0);
        return;
    }
    MessageBeep(0);
    ShowMessage(outOfRange);
    Memo1->SelectAll();
}

void TForm1::Memo2KeyPress(TObject*, QChar& Key)
{
    if (Key != QChar(13))
        return;
    // The checks run in field order, minutes first, and each stops at the first fault and puts
    // focus or selection on that field, so one Enter shows at most one message.
    if (Memo1->Text().isEmpty()) {
        MessageBeep(0);
        ShowMessage(QStringLiteral("分を入力してください"));
        Memo1->SetFocus();
        return;
    }
    if (StrToInt(Memo1->Text()) > 59) {
        MessageBeep(0);
        ShowMessage(outOfRange);
        Memo1->SetFocus();
        Memo1->SelectAll();
        return;
    }
    if (Memo2->Text().isEmpty()) {
        MessageBeep(0);
        ShowMessage(QStringLiteral("秒を入力してください"));
        return;
    }
    if (StrToInt(Memo2->Text()) > 59) {
        MessageBeep(0);
        ShowMessage(outOfRange);
        Memo2->SelectAll();
        return;
    }
    // Going through StrToTime and FormatDateTime pads each part to two digits: minutes "5" and
    // seconds "7" become "00:05:07", the form that every mid() on the store expects.
    const QString trackTime = FormatDateTime(QStringLiteral("hh:nn:ss"),
                                             StrToTime(QStringLiteral("00:") + Memo1->Text() + u':' + Memo2->Text()));
    // A full store refuses only a new track; with a track selected the time replaces it, so tracks
    // can still be edited at 17.
    if (ListBox1->ItemIndex() == -1 && ListBox2->Items->Count() >= MaxTracks) {
        MessageBeep(0);
        ShowMessage(QStringLiteral("入力できる曲数は17までです"));
        Memo1->Clear();
        Memo2->Clear();
        Memo1->SetFocus();
        Key = QChar(0);
        return;
    }
    // Read before the commit, because RebuildTrackList sets the selection back to -1.
    const int selected = ListBox1->ItemIndex();
    CommitTrack(trackTime);
    RebuildTrackList();
    // The track as it stands now: the new last one, or the selected one with
    // its new time.
    if (selected == -1)
        Announcer().Announce(trackAdded + ListBox1->AccessibleRowText(ListBox2->Items->Count() - 1));
    else
        Announcer().Announce(trackReplaced + ListBox1->AccessibleRowText(selected));
    Key = QChar(0);
}

void TForm1::CommitTrack(const QString& trackTime)
{
    // With no selection the time is appended; otherwise it is deleted and inserted at the same
    // index, so the replaced track keeps its number.
    const int selected = ListBox1->ItemIndex();
    if (selected == -1) {
        ListBox2->Items->Add(trackTime);
        return;
    }
    ListBox2->Items->Delete(selected);
    ListBox2->Items->Insert(selected, trackTime);
}

void TForm1::RebuildTrackList()
{
    ListBox1->Items->Clear();
    FlatComboBox1->Items->Clear();
    // For track 3 holding "00:04:30" the row is " 3 _ 04:30": the number right-aligned in two
    // places, then mm:ss from mid(3, 5). The chooser gets "3", so it offers only counts from 1 to
    // the number of tracks.
    for (int k = 1; k <= ListBox2->Items->Count(); ++k) {
        const QString number = IntToStr(k);
        const QString row = QString(std::max(0, 2 - int(number.size())), u' ') + number + QStringLiteral(" _ ")
            + ListBox2->Items->Strings(k - 1).mid(3, 5);
        ListBox1->Items->Add(row);
        FlatComboBox1->Items->Add(number);
    }
    // Empty fields and no selection mean the next Enter adds a new track.
    Memo1->Clear();
    Memo2->Clear();
    ListBox1->SetItemIndex(-1);
    Memo1->SetFocus();
}

void TForm1::Memo1KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key != VK_DELETE)
        return;
    // Bound to both time fields; a click on a track fills both, so one field must be emptied
    // before Delete removes the selected track.
    if (!Memo1->Text().isEmpty() && !Memo2->Text().isEmpty())
        return;
    const int selected = ListBox1->ItemIndex();
    // Read before it goes: its number as it was selected, and its time.
    const QString removed = ListBox1->AccessibleRowText(selected);
    ListBox2->Items->Delete(selected);
    RebuildTrackList();
    if (selected != -1)
        Announcer().Announce(trackRemoved + removed);
}

void TForm1::ListBox1Click(TObject*)
{
    // mid(3, 2) and mid(6, 2) of "00:04:30" give "04" and "30"; the selection stays, so the next
    // Enter in the seconds field replaces this track.
    const QString track = ListBox2->Items->Strings(ListBox1->ItemIndex());
    Announcer().Announce(trackSelected + ListBox1->AccessibleRowText(ListBox1->ItemIndex()));
    Memo1->SetText(track.mid(3, 2));
    Memo2->SetText(track.mid(6, 2));
    Memo1->SetFocus();
    Memo1->SelectAll();
    ListBox4->SetItemIndex(-1);
}

void TForm1::FlatComboBox1Click(TObject*)
{
    // Old results are cleared and the chooser and header repainted first, so they show the new
    // pick before a search of up to 24,310 rows holds the event loop.
    ListBox3->Items->Clear();
    ListBox4->Items->Clear();
    FlatComboBox1->SetFocus();
    FlatComboBox1->Repaint();
    HeaderControl2->Repaint();
    {
        // The hourglass for the search, and the arrow again after it, also
        // when the search ends in an error.
        const TScreenCursorGuard hourglass(crHourGlass);
        const int SelectCount = StrToInt(FlatComboBox1->Text());
        const int TrackCount = ListBox2->Items->Count();
        ListCombinations(TrackCount, SelectCount);
    }
    // The number picked, how many sets it found, and the shortest.
    QString found = QStringLiteral("%1 件").arg(ListBox4->Items->Count());
    if (ListBox4->Items->Count() > 0)
        found += QStringLiteral("、1 件目 ") + ListBox4->AccessibleRowText(0);
    Announcer().Announce(FlatComboBox1->AccessibleCaption() + QStringLiteral("。") + found);
    Memo1->SetFocus();
}

// The list beeps and keeps its selection; a screen reader is told why.
void TForm1::ListBox4TypedTimeFitsNothing(TObject*, const QString& Typed)
{
    Announcer().Announce(Typed + QStringLiteral(" 以内の組み合わせはありません"));
}

void TForm1::FlatComboBox1Enter(TObject*)
{
    // Entering the chooser drops any track being edited and sends focus back to the minutes field.
    Memo1->Clear();
    Memo2->Clear();
    ListBox1->SetItemIndex(-1);
    Memo1->SetFocus();
}

void TForm1::Memo1Enter(TObject*)
{
    Memo1->SelectAll();
    FlatComboBox1->SetItemIndex(-1);
}

void TForm1::Memo2Enter(TObject*)
{
    Memo2->SelectAll();
    FlatComboBox1->SetItemIndex(-1);
}

// A click in a time field clears the result list's selection, as a click on
// a track row does.
void TForm1::Memo1Click(TObject*)
{
    ListBox3->SetItemIndex(-1);
    ListBox4->SetItemIndex(-1);
}

void TForm1::FormCreate(TObject*)
{
    // Positions are deleted from the highest down, so each deletion leaves the positions still to
    // delete where they were.
    HMENU Menu = GetSystemMenu(Handle(), FALSE);
    DeleteMenu(Menu, 4, MF_BYPOSITION);
    DeleteMenu(Menu, 2, MF_BYPOSITION);
    DeleteMenu(Menu, 0, MF_BYPOSITION);
    DrawMenuBar(Handle());
    SetWindowLongA(Memo1->Handle(), GWL_STYLE, GetWindowLongA(Memo1->Handle(), GWL_STYLE) | ES_NUMBER);
    SetWindowLongA(Memo2->Handle(), GWL_STYLE, GetWindowLongA(Memo2->Handle(), GWL_STYLE) | ES_NUMBER);
}

void TForm1::WMNCLButtonDblClk(TWMNCLButtonDblClk&)
{
    // A double click on the frame toggles roll-up: the client height is saved and set to 0, and
    // the next double click restores it from SavedClientHeight.
    if (RolledUp == 0) {
        SavedClientHeight = ClientHeight();
        SetClientHeight(0);
        RolledUp = 1;
    } else {
        SetClientHeight(SavedClientHeight);
        RolledUp = 0;
    }
}

void TForm1::WMNCHitTest(TWMNCHitTest& Message)
{
    TForm::WMNCHitTest(Message);
    // The unsigned wrap lets one comparison cover 10 to 17, the border-sizing codes HTLEFT through
    // HTBOTTOMRIGHT. Smaller and negative results wrap to large values and are kept, so only the
    // borders stop resizing the window.
    if (unsigned(Message.Result) - 10 < 8)
        Message.Result = HTNOWHERE;
}

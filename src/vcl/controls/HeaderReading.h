#pragma once
// A row of a list under a header bar, read as a sighted person reads it off
// the screen: each figure with the caption of the header section above it
// ("№ 3 ﾀｲﾑ 02:59"), so that a screen reader says what the figures mean.
#include "vcl/controls/ComCtrls.h"

#include <QFontMetrics>
#include <QString>

// `textLeft` is where the row's first character is drawn, in the header's
// coordinates. Words of punctuation alone (a "_" that only leads the eye)
// are left out; a word past the last section belongs to it.
QString ReadUnderHeader(const QString& row, const QFontMetrics& metrics, int textLeft,
                        const QVector<THeaderSection>& sections);

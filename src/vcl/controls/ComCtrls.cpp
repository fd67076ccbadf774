/*
 * Paints each section from left to right as a raised header cell of its own Width, then fills any
 * width left over with the style's empty header area.
 */
#include "vcl/controls/ComCtrls.h"

#include <QPainter>
#include <QStyleOptionHeader>

THeaderControl::THeaderControl(QWidget* parent)
    : QWidget(parent)
    , TControl(static_cast<QWidget&>(*this))
{
    setEnabled(false);
}

void THeaderControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    int left = 0;
    for (const THeaderSection& section : Sections) {
        QStyleOptionHeader option;
        option.initFrom(this);
        // Drawn as enabled: the bar is disabled only so that it ignores the mouse.
        option.state = QStyle::State_Enabled | QStyle::State_Raised | QStyle::State_Horizontal;
        // initFrom takes the disabled widget's palette group, which would grey the text, so the
        // Active group is forced.
        option.palette.setCurrentColorGroup(QPalette::Active);
        option.rect = QRect(left, 0, section.Width, height());
        option.text = section.Text;
        // Each section keeps its own horizontal alignment and is always centred vertically.
        option.textAlignment = section.Alignment | Qt::AlignVCenter;
        style()->drawControl(QStyle::CE_Header, &option, &painter, this);
        left += section.Width;
    }
    // Sections 100 and 50 wide on a 200-wide bar leave an empty area 50 wide from x=150; if they
    // reach or pass the width, nothing more is drawn.
    if (left < width()) {
        QStyleOptionHeader rest;
        rest.initFrom(this);
        rest.state = QStyle::State_Enabled | QStyle::State_Raised | QStyle::State_Horizontal;
        rest.palette.setCurrentColorGroup(QPalette::Active);
        rest.rect = QRect(left, 0, width() - left, height());
        style()->drawControl(QStyle::CE_HeaderEmptyArea, &rest, &painter, this);
    }
}

// The trackbar on a Qt slider: its range and position messages, and the
// custom-draw notifications with which it tells its parent that it draws
// itself anew, which owners use to learn of every move.
#include "platform/ui/ControlsInternal.h"

#include "platform/ui/Controls.h"
#include "platform/ui/WndInternal.h"

#include <QPainter>
#include <QSlider>
#include <QStyleOptionSlider>

namespace
{

class TrackbarWidget : public QSlider
{
public:
    TrackbarWidget(Qt::Orientation orientation, QWidget* parent)
        : QSlider(orientation, parent)
    {
        setRange(0, 100);
        setFocusPolicy(Qt::StrongFocus);
        connect(this, &QSlider::valueChanged, this, [this](int) { NotifyRedrawn(); });
        connect(this, &QSlider::actionTriggered, this, [this](int) { ShowPosition(true); });
    }

    void ShowPosition(bool shown)
    {
        if (m_noPosition == !shown)
            return;
        m_noPosition = !shown;
        update();
    }

protected:
    // Without a position only the channel is drawn, unfilled: a thumb or a
    // fill would show a value the control does not hold.
    void paintEvent(QPaintEvent* event) override
    {
        if (!m_noPosition) {
            QSlider::paintEvent(event);
            return;
        }
        QPainter painter(this);
        QStyleOptionSlider option;
        initStyleOption(&option);
        option.subControls = QStyle::SC_SliderGroove;
        option.sliderPosition = option.sliderValue = option.upsideDown ? option.maximum : option.minimum;
        style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
    }

private:
    // A new position is a new picture of the control: the parent hears of
    // the whole control, then, when it asks, of the channel and the thumb.
    // The window is looked up each time: a dialog that subclasses the
    // control replaces the object it was created with.
    void NotifyRedrawn()
    {
        NMCUSTOMDRAW draw {};
        const QRect r = rect();
        draw.rc = RECT { r.left(), r.top(), r.right() + 1, r.bottom() + 1 };
        draw.dwDrawStage = CDDS_PREPAINT;
        if (!(NotifyOwner(this, NM_CUSTOMDRAW, &draw.hdr) & CDRF_NOTIFYITEMDRAW))
            return;
        for (DWORD_PTR part : { TBCD_CHANNEL, TBCD_THUMB }) {
            draw.dwDrawStage = CDDS_ITEMPREPAINT;
            draw.dwItemSpec = part;
            NotifyOwner(this, NM_CUSTOMDRAW, &draw.hdr);
        }
    }

    bool m_noPosition = false;
};

} // namespace

QWidget* CreateTrackbarWidget(DWORD style, QWidget* parent, CWnd*)
{
    return new TrackbarWidget(style & TBS_VERT ? Qt::Vertical : Qt::Horizontal, parent);
}

// The redraw flag (wParam) is not needed: the widget repaints itself.
bool TrackbarWindowProc(CWnd* wnd, UINT message, WPARAM, LPARAM lParam, LRESULT* result)
{
    auto* slider = static_cast<TrackbarWidget*>(wnd->GetWidget());
    const int value = int(lParam);
    switch (message) {
    case TBM_GETPOS:
        *result = slider->value();
        return true;
    case TBM_GETRANGEMIN:
        *result = slider->minimum();
        return true;
    case TBM_GETRANGEMAX:
        *result = slider->maximum();
        return true;
    case TBM_SETPOS:
        slider->setValue(value);
        slider->ShowPosition(true);
        *result = 0;
        return true;
    case TBM_SETNOPOS:
        slider->ShowPosition(false);
        *result = 0;
        return true;
    case TBM_SETRANGE:
        slider->setRange(int(int16_t(LOWORD(uintptr_t(lParam)))), int(int16_t(HIWORD(uintptr_t(lParam)))));
        *result = 0;
        return true;
    case TBM_SETRANGEMIN:
        slider->setMinimum(value);
        *result = 0;
        return true;
    case TBM_SETRANGEMAX:
        slider->setMaximum(value);
        *result = 0;
        return true;
    default:
        return false;
    }
}

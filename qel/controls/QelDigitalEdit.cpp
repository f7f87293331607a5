#include "qel/controls/QelDigitalEdit.h"

#include "qel/controls/WindowMessages.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSpinBox>

#include <algorithm>

namespace {
// Sign and ten digits hold every 32-bit value; longer input cannot be meant.
constexpr int kMaxDigits = 10;
} // namespace

CQelDigitalEdit::CQelDigitalEdit(QWidget* parent, int id) : QAbstractSpinBox(parent), m_nID(id) {
    // The value is committed on Enter and when the field is left, never per keystroke.
    setKeyboardTracking(false);
    setAccelerated(true);
    lineEdit()->setMaxLength(kMaxDigits + 3);
    connect(this, &QAbstractSpinBox::editingFinished, this, [this] {
        if (!m_bFocusToMenu)
            Commit();
    });
    ShowValue();
}

void CQelDigitalEdit::SetRange(int minimum, int maximum) {
    m_nMin = std::min(minimum, maximum);
    m_nMax = std::max(minimum, maximum);
    m_nValue = Clamp(m_nValue);
    ShowValue();
    updateGeometry();
}

void CQelDigitalEdit::SetPos(int value) {
    m_nValue = value;
    ShowValue();
}

int CQelDigitalEdit::Clamp(int64_t value) const {
    return static_cast<int>(std::clamp<int64_t>(value, m_nMin, m_nMax));
}

void CQelDigitalEdit::ShowValue() {
    lineEdit()->setText(QString::number(m_nValue));
    update();
}

QValidator::State CQelDigitalEdit::validate(QString& input, int& pos) const {
    const QString text = input.trimmed();
    int i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    const int digits = static_cast<int>(text.size()) - i;
    if (digits > kMaxDigits)
        return QValidator::Invalid;
    for (int k = i; k < text.size(); ++k) {
        if (text[k] < u'0' || text[k] > u'9')
            return QValidator::Invalid;
    }
    // Out-of-range numbers are accepted here and clamped when committed.
    return digits == 0 ? QValidator::Intermediate : QValidator::Acceptable;
}

void CQelDigitalEdit::Commit() {
    bool ok = false;
    const qlonglong typed = lineEdit()->text().trimmed().toLongLong(&ok);
    if (!ok) {
        ShowValue(); // an empty or partial entry gives the old value back
        return;
    }
    SetUserValue(typed);
}

int64_t CQelDigitalEdit::ShownValue() const {
    // Steps start from what the field shows, so a typed value followed by an arrow counts.
    bool ok = false;
    const qlonglong shown = lineEdit()->text().trimmed().toLongLong(&ok);
    return ok ? shown : m_nValue;
}

void CQelDigitalEdit::stepBy(int steps) {
    const int64_t shown = ShownValue();
    // From beyond the range a step toward it lands on its end, as a typed value past it does;
    // a step away changes nothing.
    if ((shown > m_nMax && steps >= 0) || (shown < m_nMin && steps <= 0))
        return;
    const bool beyond = shown > m_nMax || shown < m_nMin;
    const int target = Clamp(beyond ? shown : shown + steps);
    selectAll();
    SetUserValue(target);
}

QAbstractSpinBox::StepEnabled CQelDigitalEdit::stepEnabled() const {
    if (isReadOnly())
        return StepNone;
    const int64_t shown = ShownValue();
    StepEnabled enabled = StepNone;
    if (shown < m_nMax)
        enabled |= StepUpEnabled;
    if (shown > m_nMin)
        enabled |= StepDownEnabled;
    return enabled;
}

void CQelDigitalEdit::SetUserValue(int64_t value) {
    const int clamped = value == m_nValue ? m_nValue : Clamp(value);
    const bool changed = clamped != m_nValue;
    m_nValue = clamped;
    ShowValue();
    if (changed && !m_bGesture)
        Report();
}

void CQelDigitalEdit::Report() {
    // Last thing done: the owner may rebuild or destroy this control while it handles the value.
    SendToParentTarget(this, WM_EDIT_VALUE_CHANGED, static_cast<WPARAM>(m_nID),
                       static_cast<LPARAM>(m_nValue));
}

void CQelDigitalEdit::BeginGesture() {
    if (m_bGesture)
        return;
    m_bGesture = true;
    m_nGestureStart = m_nValue;
}

void CQelDigitalEdit::EndGesture() {
    if (!m_bGesture)
        return;
    m_bGesture = false;
    if (m_nValue != m_nGestureStart)
        Report();
}

void CQelDigitalEdit::mousePressEvent(QMouseEvent* event) {
    const bool wasInGesture = m_bGesture;
    if (event->button() == Qt::LeftButton)
        BeginGesture();
    QAbstractSpinBox::mousePressEvent(event);
    // A press beside the arrows is passed on, and its release will not come back here.
    if (!event->isAccepted() && !wasInGesture)
        m_bGesture = false;
}

void CQelDigitalEdit::mouseReleaseEvent(QMouseEvent* event) {
    QAbstractSpinBox::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        EndGesture();
}

void CQelDigitalEdit::focusOutEvent(QFocusEvent* event) {
    // The menu bar or a menu taking the keys is no leaving of the field: the focus comes back
    // unless a command is chosen, and the command applies or drops the typing.
    m_bFocusToMenu = event->reason() == Qt::MenuBarFocusReason ||
                     (event->reason() == Qt::PopupFocusReason &&
                      qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    QAbstractSpinBox::focusOutEvent(event);
    if (!m_bFocusToMenu)
        EndGesture();
    m_bFocusToMenu = false;
}

void CQelDigitalEdit::ApplyPendingInput() {
    Commit();
    EndGesture();
}

void CQelDigitalEdit::DropPendingInput() {
    if (m_bGesture) {
        m_bGesture = false;
        m_nValue = m_nGestureStart;
    }
    ShowValue();
}

void CQelDigitalEdit::hideEvent(QHideEvent* event) {
    QAbstractSpinBox::hideEvent(event);
    EndGesture();
}

int CQelDigitalEdit::ValueTextWidth() const {
    const QFontMetrics fm(font());
    const int widest = std::max(fm.horizontalAdvance(QString::number(m_nMin)),
                                fm.horizontalAdvance(QString::number(m_nMax)));
    // Room for three digits at least, and for the text cursor.
    return std::max(widest, fm.horizontalAdvance(QStringLiteral("000"))) + 4;
}

QSize CQelDigitalEdit::sizeHint() const {
    ensurePolished();
    QStyleOptionSpinBox opt;
    initStyleOption(&opt);
    const QSize text(ValueTextWidth(), lineEdit()->sizeHint().height());
    return style()->sizeFromContents(QStyle::CT_SpinBox, &opt, text, this);
}

QSize CQelDigitalEdit::minimumSizeHint() const {
    return sizeHint();
}

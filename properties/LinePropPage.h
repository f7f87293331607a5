// The point pages of lines and curves: CLinePropPage edits the start and end points,
// CCurve3PropPage adds the control point of a quadratic curve, CCurve4PropPage the second
// control point of a cubic one. Each coordinate has its own edit; a change moves that point at
// once as one undo step.
#pragma once

#include "properties/OutlinePage.h"

class CQelDigitalEdit;
class QGridLayout;

class CLinePropPage : public COutlinePage {
    Q_OBJECT
public:
    enum : int {
        IDC_START_X = 1523,
        IDC_START_Y = 1524,
        IDC_END_X = 1527,
        IDC_END_Y = 1529,
        IDC_CONTROL_X = 1531,
        IDC_CONTROL_Y = 1533,
        IDC_CONTROL2_X = 1535,
        IDC_CONTROL2_Y = 1538,
    };

    explicit CLinePropPage(QWidget* parent);

    EDimensionPage PageClass() const override { return EDimensionPage::LineProp; }
    // The page's coordinates, rounded, when the outline is a line or curve that has them.
    void UpdateFromGear(CDibObject* drawable, CPathGear* outline) override;
    // Every coordinate edit within the positions an outline may take.
    void SetRanges() override;
    // A coordinate edit: that coordinate of the edited object's outline.
    LRESULT deliver(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    // Adds the two edits of a point in the next row.
    void AddPoint(const QString& xLabel, int xId, const QString& yLabel, int yId);

private:
    QGridLayout* m_pGrid;
    int m_nRows = 0;
};

class CCurve3PropPage : public CLinePropPage {
    Q_OBJECT
public:
    explicit CCurve3PropPage(QWidget* parent);
    EDimensionPage PageClass() const override { return EDimensionPage::Curve3Prop; }
};

class CCurve4PropPage : public CCurve3PropPage {
    Q_OBJECT
public:
    explicit CCurve4PropPage(QWidget* parent);
    EDimensionPage PageClass() const override { return EDimensionPage::Curve4Prop; }
};

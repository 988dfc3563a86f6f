#ifndef QT_RAVLIN_DEMO_COLORPAGE_H
#define QT_RAVLIN_DEMO_COLORPAGE_H

#include <QtWidgets/QWidget>

class QLabel;

// The colour triangle on one side, the hue/saturation field with its value
// scale on the other, and a swatch with the colour each of them picked.
class ColorPage : public QWidget
{
    Q_OBJECT

public:
    explicit ColorPage(QWidget *parent = nullptr);

private:
    static void showColor(QLabel *swatch, const QColor &color);
};

#endif

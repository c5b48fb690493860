/*
 * Fills tab controls through a generated style sheet whose settings live as dynamic properties on
 * the control itself. SubclasificarSSTab attaches a VigilanteSSTab, which rebuilds the sheet with
 * HojaEstiloSSTab when a dynamic property changes and, for style 3, at each timer tick. The pulse
 * level is a single static value, so a tick of one pulsing control moves the level the others will
 * draw with.
 */
#include "shell/modRutinasSSTab.h"

#include "ui/DibujoTobrelButton.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace brv {

namespace {

int propiedadSSTab(const QObject* o, const char* nombre) { return o->property(nombre).toInt(); }

std::uint32_t colorPropiedad(const QObject* o, const char* nombre) { return o->property(nombre).toUInt(); }

QString cssColor(const QColor& c) { return QStringLiteral("rgb(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue()); }

// The pulse shared by every pulsing control, as one level moves them all.
FundidoSSTab& fundidoComun()
{
    static FundidoSSTab f;
    return f;
}

// Re-applies the style sheet when a setting changes and drives the pulse.
class VigilanteSSTab : public QObject {
public:
    // The watcher is a child of the tab and is destroyed with it, so nobody else has to keep or
    // delete it.
    explicit VigilanteSSTab(QWidget* tab) : QObject(tab), tab_(tab)
    {
        setObjectName(QStringLiteral("VigilanteSSTab"));
        // A tick comes every 30 ms: with a step of 5, one pulsing control climbs from 0 to 255 in
        // 51 ticks, about a second and a half.
        pulso_.setInterval(30);
        connect(&pulso_, &QTimer::timeout, this, [this] { latido(); });
        tab->installEventFilter(this);
        aplicar();
    }

    void aplicar()
    {
        if (!tab_)
            return;
        tab_->setStyleSheet(HojaEstiloSSTab(tab_));
        if (propiedadSSTab(tab_, "MyStyle") == 3) {
            // latido calls this method at each tick, and starting a running timer would restart
            // its interval, so only an idle one is started.
            if (!pulso_.isActive())
                pulso_.start();
        } else {
            pulso_.stop();
        }
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The flag keeps a property change raised while the sheet is being applied from entering
        // aplicar again. The event itself is passed on, not consumed.
        if (o == tab_ && e->type() == QEvent::DynamicPropertyChange && !aplicando_) {
            aplicando_ = true;
            aplicar();
            aplicando_ = false;
        }
        return QObject::eventFilter(o, e);
    }

private:
    void latido()
    {
        if (!tab_ || propiedadSSTab(tab_, "MyStyle") != 3) {
            pulso_.stop();
            return;
        }
        // The step is read at each tick, so a new MyFadeTime counts from the next one; a step of 0
        // holds the level still.
        fundidoComun() = AvanzarFundido(fundidoComun(), propiedadSSTab(tab_, "MyFadeTime"));
        aplicar();
    }

    // Turns null once the tab is destroyed, which aplicar and latido test before using it.
    QPointer<QWidget> tab_;
    QTimer pulso_;
    bool aplicando_ = false;
};

} // namespace

QColor ColorSSTab(std::uint32_t valor)
{
    // Red is the low byte: 0x00FFFFC0 gives red 192, green 255, blue 255.
    return QColor(int(valor & 0xFF), int((valor >> 8) & 0xFF), int((valor >> 16) & 0xFF));
}

void AsignarEstiloSSTab(QWidget* tab, int estilo) { tab->setProperty("MyStyle", estilo); }

void AsignarColorSSTab(QWidget* tab, std::uint32_t color)
{
    std::uint32_t valor = color;
    // The mask clears the top byte, so what is stored is a plain 0x00BBGGRR value that ColorSSTab
    // can split.
    if (color & 0x80000000u)
        valor = OleDesdeColor(ColorDesdeOle(color, tab->palette())) & 0x00FFFFFFu;
    tab->setProperty("MySolidColor", valor);
}

void SubclasificarSSTab(QWidget* tab)
{
    if (propiedadSSTab(tab, "Hooked") != 0)
        return;
    // Marked before the watcher exists, so this change triggers no rebuild; the watcher's
    // constructor applies the first sheet.
    tab->setProperty("Hooked", -1);
    new VigilanteSSTab(tab);
}

FundidoSSTab AvanzarFundido(FundidoSSTab f, int paso)
{
    // Level 250 rising by 10 gives 260, which is held at 255 and turned; the next step gives 245.
    f.nivel += f.subiendo ? paso : -paso;
    if (f.nivel > 255) {
        f.nivel = 255;
        f.subiendo = false;
    } else if (f.nivel < 0) {
        f.nivel = 0;
        f.subiendo = true;
    }
    return f;
}

std::uint32_t AclararColorSSTab(std::uint32_t color, int nivel)
{
    int r = int(color & 0xFF) + nivel;
    int g = int((color >> 8) & 0xFF) + nivel;
    const int b0 = int((color >> 16) & 0xFF);
    // Blue 96 at level 96 becomes 96 + 48 = 144, while blue 0 stays 0 at whatever level.
    int b = b0 + (b0 * nivel) / 192;
    if (nivel > 0) {
        r = std::min(r, 255);
        g = std::min(g, 255);
        b = std::min(b, 255);
    }
    return std::uint32_t(r) + std::uint32_t(g) * 256u + std::uint32_t(b) * 65536u;
}

QString HojaEstiloSSTab(const QWidget* tab)
{
    QString relleno;
    switch (propiedadSSTab(tab, "MyStyle")) {
    case 0:
        relleno = QStringLiteral("background: %1;").arg(cssColor(ColorSSTab(colorPropiedad(tab, "MySolidColor"))));
        break;
    case 1: {
        const QString imagen = tab->property("MyPicture").toString();
        // Without a picture the fill stays empty and only the borders and tab spacing of the sheet
        // apply.
        if (!imagen.isEmpty())
            relleno = QStringLiteral("background-image: url(\"%1\"); background-repeat: repeat-xy;").arg(imagen);
        break;
    }
    case 2:
    case 3: {
        std::uint32_t c1 = colorPropiedad(tab, "MyGradientColor1");
        std::uint32_t c2 = colorPropiedad(tab, "MyGradientColor2");
        if (propiedadSSTab(tab, "MyStyle") == 3) {
            c1 = AclararColorSSTab(c1, fundidoComun().nivel);
            c2 = AclararColorSSTab(c2, fundidoComun().nivel);
        }
        const bool vertical = propiedadSSTab(tab, "MyGradientDir") == 1;
        // The end point is (1, 0) for horizontal and (0, 1) for vertical, as fractions of the
        // filled area, so the gradient stretches with it.
        relleno = QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:%1, y2:%2, stop:0 %3, stop:1 %4);")
                      .arg(vertical ? 0 : 1)
                      .arg(vertical ? 1 : 0)
                      .arg(cssColor(ColorSSTab(c1)), cssColor(ColorSSTab(c2)));
        break;
    }
    default:
        // An empty sheet removes the fill that an earlier style left.
        return QString();
    }
    // The pane, the pages and the tabs take the fill; the controls on the
    // pages keep their own looks.
    return QStringLiteral("QTabWidget::pane { %1 border: 1px solid #8a8a8a; }\n"
                          "QTabWidget > QStackedWidget > QWidget { %1 }\n"
                          "QTabBar::tab { %1 border: 1px solid #8a8a8a; border-bottom: none; "
                          "padding: 6px 14px; margin-right: 2px; }\n"
                          "QTabBar::tab:selected { font-weight: bold; }\n"
                          "QTabBar::tab:!selected { margin-top: 3px; }")
        .arg(relleno);
}

} // namespace brv

/*
 * Draws the shell's icons with QPainter instead of loading image files, and builds the large
 * buttons and layouts that show them. A key is looked up in a table that gives a shape and a
 * colour; the shape is then stroked in white over a rounded, shaded square of that colour. Icons
 * go through an icon engine that calls the same drawing routine on demand and keeps each result by
 * size and mode. The widget helpers only create and place: connecting the buttons to actions is
 * left to the caller.
 */
#include "shell/IconosShell.h"

#include "ui/TobrelButton.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace brv {
namespace {

// The shapes that dibujarForma can draw. A new value needs a case there, since the switch has no
// default and would leave just the coloured square.
enum class Forma {
    Edificio, Caja, Carpetas, Persona, Camion, Empleado, Silla, Pantalla, Grafico, Documento, Albaran, Factura,
    Cajon, Recibo, Pago, Telefono, Calendario, Calculadora, Ayuda, Salir, Asistencia, Reloj, Engranaje,
    Impresora, Llave, Mas
};

// What a key stands for: the white outline and the base colour of the square behind it. Keys may
// share a shape and differ in colour, as sales and purchase invoices do.
struct Dibujo {
    Forma forma;
    QColor color;
};

// The table is built on the first call and shared from then on. Lookup is exact, with case and
// accents, so a picture used by both the toolbar and the shortcut panel has two rows, "articulos"
// and "Artículos"; change both to keep them alike.
const QHash<QString, Dibujo>& dibujos()
{
    static const QHash<QString, Dibujo> d = {
        {QStringLiteral("empresas"), {Forma::Edificio, QColor(70, 90, 160)}},
        {QStringLiteral("articulos"), {Forma::Caja, QColor(200, 120, 40)}},
        {QStringLiteral("Artículos"), {Forma::Caja, QColor(200, 120, 40)}},
        {QStringLiteral("familias"), {Forma::Carpetas, QColor(210, 160, 30)}},
        {QStringLiteral("Familias de Artículos"), {Forma::Carpetas, QColor(210, 160, 30)}},
        {QStringLiteral("clientes"), {Forma::Persona, QColor(40, 140, 190)}},
        {QStringLiteral("Clientes"), {Forma::Persona, QColor(40, 140, 190)}},
        {QStringLiteral("proveedores"), {Forma::Camion, QColor(90, 120, 60)}},
        {QStringLiteral("Proveedores"), {Forma::Camion, QColor(90, 120, 60)}},
        {QStringLiteral("empleados"), {Forma::Empleado, QColor(140, 70, 160)}},
        {QStringLiteral("Empleados"), {Forma::Empleado, QColor(140, 70, 160)}},
        {QStringLiteral("puestos"), {Forma::Silla, QColor(180, 60, 110)}},
        {QStringLiteral("Puestos"), {Forma::Silla, QColor(180, 60, 110)}},
        {QStringLiteral("ticketsventa"), {Forma::Pantalla, QColor(30, 150, 120)}},
        {QStringLiteral("TPV"), {Forma::Pantalla, QColor(30, 150, 120)}},
        {QStringLiteral("partediario"), {Forma::Grafico, QColor(60, 110, 170)}},
        {QStringLiteral("presupuestosventa"), {Forma::Documento, QColor(60, 130, 90)}},
        {QStringLiteral("albaranesventa"), {Forma::Albaran, QColor(60, 130, 90)}},
        {QStringLiteral("facturasventa"), {Forma::Factura, QColor(60, 130, 90)}},
        {QStringLiteral("Facturas de Venta"), {Forma::Factura, QColor(60, 130, 90)}},
        {QStringLiteral("albaranescompra"), {Forma::Albaran, QColor(170, 80, 50)}},
        {QStringLiteral("facturascompra"), {Forma::Factura, QColor(170, 80, 50)}},
        {QStringLiteral("Facturas de Compra"), {Forma::Factura, QColor(170, 80, 50)}},
        {QStringLiteral("cajas"), {Forma::Cajon, QColor(50, 120, 60)}},
        {QStringLiteral("Cierre de Caja"), {Forma::Cajon, QColor(50, 120, 60)}},
        {QStringLiteral("recibosclientes"), {Forma::Recibo, QColor(40, 140, 190)}},
        {QStringLiteral("pagosproveedores"), {Forma::Pago, QColor(170, 80, 50)}},
        {QStringLiteral("telefonos"), {Forma::Telefono, QColor(80, 80, 80)}},
        {QStringLiteral("agenda"), {Forma::Calendario, QColor(200, 50, 60)}},
        {QStringLiteral("Agenda"), {Forma::Calendario, QColor(200, 50, 60)}},
        {QStringLiteral("calculadora"), {Forma::Calculadora, QColor(90, 90, 120)}},
        {QStringLiteral("ayuda"), {Forma::Ayuda, QColor(40, 110, 200)}},
        {QStringLiteral("salir"), {Forma::Salir, QColor(200, 40, 40)}},
        {QStringLiteral("Salir"), {Forma::Salir, QColor(200, 40, 40)}},
        {QStringLiteral("asistencia"), {Forma::Asistencia, QColor(30, 140, 160)}},
        {QStringLiteral("presencia"), {Forma::Reloj, QColor(60, 60, 140)}},
        {QStringLiteral("Formatos Impresión Documentos"), {Forma::Impresora, QColor(90, 90, 120)}},
        {QStringLiteral("Configuración"), {Forma::Engranaje, QColor(100, 100, 100)}},
        {QStringLiteral("usuario"), {Forma::Llave, QColor(229, 37, 153)}},
        {QStringLiteral("empresa_activa"), {Forma::Edificio, QColor(30, 150, 90)}},
        {QStringLiteral("empresa"), {Forma::Edificio, QColor(120, 120, 130)}},
        {QStringLiteral("nueva"), {Forma::Mas, QColor(30, 150, 90)}},
    };
    return d;
}

void hoja(QPainter& p, qreal l, int lineas)
{
    p.drawRect(QRectF(0.25 * l, 0.15 * l, 0.5 * l, 0.7 * l));
    for (int i = 0; i < lineas; ++i)
        p.drawLine(QPointF(0.33 * l, (0.3 + 0.12 * i) * l), QPointF(0.67 * l, (0.3 + 0.12 * i) * l));
}

// Draws a head and a rounded body centred on x, which is in pixels and not a fraction of the side.
// The scale changes the head's radius and the body's width, but the head's centre and the foot of
// the body keep their heights, so figures of different scales stand on one line. With l = 32, x =
// 16 and scale 1 the body runs from 8.96 to 23.04.
void persona(QPainter& p, qreal l, qreal x, qreal escala)
{
    p.drawEllipse(QPointF(x, 0.36 * l), 0.12 * l * escala, 0.12 * l * escala);
    QPainterPath cuerpo;
    cuerpo.moveTo(x - 0.22 * l * escala, 0.82 * l);
    cuerpo.quadTo(x, 0.38 * l, x + 0.22 * l * escala, 0.82 * l);
    cuerpo.closeSubpath();
    p.drawPath(cuerpo);
}

// Coordinates are fractions of the side l, so a shape keeps its proportions at every size; just
// the corner radii of the rounded rectangles are fixed pixels. Pen, empty brush and font come from
// the caller: with a filled brush the outlines would become solid blocks and hide the coloured
// square.
void dibujarForma(QPainter& p, Forma forma, qreal l)
{
    switch (forma) {
    case Forma::Edificio:
        p.drawRect(QRectF(0.25 * l, 0.2 * l, 0.5 * l, 0.62 * l));
        for (int f = 0; f < 3; ++f)
            for (int c = 0; c < 2; ++c)
                p.drawRect(QRectF((0.33 + 0.2 * c) * l, (0.28 + 0.15 * f) * l, 0.1 * l, 0.08 * l));
        break;
    case Forma::Caja:
        p.drawRect(QRectF(0.22 * l, 0.35 * l, 0.56 * l, 0.45 * l));
        p.drawLine(QPointF(0.22 * l, 0.35 * l), QPointF(0.35 * l, 0.2 * l));
        p.drawLine(QPointF(0.35 * l, 0.2 * l), QPointF(0.9 * l, 0.2 * l));
        p.drawLine(QPointF(0.78 * l, 0.35 * l), QPointF(0.9 * l, 0.2 * l));
        break;
    case Forma::Carpetas:
        p.drawRect(QRectF(0.18 * l, 0.3 * l, 0.5 * l, 0.38 * l));
        p.drawRect(QRectF(0.32 * l, 0.42 * l, 0.5 * l, 0.38 * l));
        break;
    case Forma::Persona: persona(p, l, 0.5 * l, 1.0); break;
    case Forma::Empleado:
        persona(p, l, 0.5 * l, 1.0);
        p.drawLine(QPointF(0.5 * l, 0.55 * l), QPointF(0.5 * l, 0.78 * l));
        break;
    case Forma::Camion:
        p.drawRect(QRectF(0.12 * l, 0.32 * l, 0.46 * l, 0.32 * l));
        p.drawRect(QRectF(0.58 * l, 0.42 * l, 0.26 * l, 0.22 * l));
        p.drawEllipse(QPointF(0.3 * l, 0.72 * l), 0.07 * l, 0.07 * l);
        p.drawEllipse(QPointF(0.7 * l, 0.72 * l), 0.07 * l, 0.07 * l);
        break;
    case Forma::Silla:
        p.drawLine(QPointF(0.35 * l, 0.2 * l), QPointF(0.35 * l, 0.8 * l));
        p.drawLine(QPointF(0.35 * l, 0.55 * l), QPointF(0.7 * l, 0.55 * l));
        p.drawLine(QPointF(0.7 * l, 0.55 * l), QPointF(0.7 * l, 0.8 * l));
        break;
    case Forma::Pantalla:
        p.drawRoundedRect(QRectF(0.18 * l, 0.2 * l, 0.64 * l, 0.45 * l), 4, 4);
        p.drawLine(QPointF(0.5 * l, 0.65 * l), QPointF(0.5 * l, 0.78 * l));
        p.drawLine(QPointF(0.35 * l, 0.8 * l), QPointF(0.65 * l, 0.8 * l));
        break;
    case Forma::Grafico:
        // Each bar starts 0.15 higher than the one before and is 0.15 taller, so all three end at
        // 0.8: 0.6 + 0.2, 0.45 + 0.35 and 0.3 + 0.5.
        for (int i = 0; i < 3; ++i)
            p.drawRect(QRectF((0.25 + 0.18 * i) * l, (0.6 - 0.15 * i) * l, 0.12 * l, (0.2 + 0.15 * i) * l));
        break;
    case Forma::Documento: hoja(p, l, 3); break;
    case Forma::Albaran:
        hoja(p, l, 2);
        p.drawLine(QPointF(0.35 * l, 0.72 * l), QPointF(0.65 * l, 0.72 * l));
        break;
    case Forma::Factura:
        // Only two text lines here: the third would end at 0.54, right against the box of the euro
        // sign that starts at 0.55.
        hoja(p, l, 2);
        p.drawText(QRectF(0.25 * l, 0.55 * l, 0.5 * l, 0.3 * l), Qt::AlignCenter, QStringLiteral("€"));
        break;
    case Forma::Cajon:
        p.drawRect(QRectF(0.18 * l, 0.4 * l, 0.64 * l, 0.38 * l));
        p.drawRect(QRectF(0.3 * l, 0.22 * l, 0.4 * l, 0.18 * l));
        p.drawLine(QPointF(0.4 * l, 0.6 * l), QPointF(0.6 * l, 0.6 * l));
        break;
    // Both are a circle with a sign in it, and only the sign differs. The text box is the whole
    // square, so the sign is centred on the circle.
    case Forma::Recibo:
    case Forma::Pago:
        p.drawEllipse(QPointF(0.5 * l, 0.5 * l), 0.28 * l, 0.28 * l);
        p.drawText(QRectF(0, 0, l, l), Qt::AlignCenter, forma == Forma::Recibo ? QStringLiteral("€") : QStringLiteral("↗"));
        break;
    case Forma::Telefono:
        p.drawRoundedRect(QRectF(0.33 * l, 0.15 * l, 0.34 * l, 0.7 * l), 5, 5);
        p.drawLine(QPointF(0.45 * l, 0.75 * l), QPointF(0.55 * l, 0.75 * l));
        break;
    case Forma::Calendario:
        p.drawRect(QRectF(0.2 * l, 0.25 * l, 0.6 * l, 0.55 * l));
        p.drawLine(QPointF(0.2 * l, 0.38 * l), QPointF(0.8 * l, 0.38 * l));
        // drawPoint with the caller's round-capped pen leaves a dot as wide as the pen, so the
        // dots of the calendar and the calculator grow with the icon.
        for (int f = 0; f < 2; ++f)
            for (int c = 0; c < 3; ++c)
                p.drawPoint(QPointF((0.32 + 0.18 * c) * l, (0.52 + 0.14 * f) * l));
        break;
    case Forma::Calculadora:
        p.drawRect(QRectF(0.27 * l, 0.15 * l, 0.46 * l, 0.7 * l));
        p.drawRect(QRectF(0.33 * l, 0.22 * l, 0.34 * l, 0.14 * l));
        for (int f = 0; f < 3; ++f)
            for (int c = 0; c < 3; ++c)
                p.drawPoint(QPointF((0.37 + 0.13 * c) * l, (0.47 + 0.12 * f) * l));
        break;
    case Forma::Ayuda: p.drawText(QRectF(0, 0, l, l), Qt::AlignCenter, QStringLiteral("?")); break;
    case Forma::Salir:
        p.drawRect(QRectF(0.22 * l, 0.18 * l, 0.36 * l, 0.64 * l));
        p.drawLine(QPointF(0.45 * l, 0.5 * l), QPointF(0.85 * l, 0.5 * l));
        p.drawLine(QPointF(0.72 * l, 0.38 * l), QPointF(0.85 * l, 0.5 * l));
        p.drawLine(QPointF(0.72 * l, 0.62 * l), QPointF(0.85 * l, 0.5 * l));
        break;
    case Forma::Asistencia:
        persona(p, l, 0.35 * l, 0.8);
        persona(p, l, 0.65 * l, 0.8);
        break;
    case Forma::Reloj:
        p.drawEllipse(QPointF(0.5 * l, 0.5 * l), 0.32 * l, 0.32 * l);
        p.drawLine(QPointF(0.5 * l, 0.5 * l), QPointF(0.5 * l, 0.3 * l));
        p.drawLine(QPointF(0.5 * l, 0.5 * l), QPointF(0.65 * l, 0.58 * l));
        break;
    case Forma::Engranaje:
        p.drawEllipse(QPointF(0.5 * l, 0.5 * l), 0.22 * l, 0.22 * l);
        // Draws eight teeth 45 degrees apart, each a short line from the rim at 0.22 out to 0.32.
        // The origin moves to the centre so that the rotation turns about it, and save and restore
        // keep the turns from adding up.
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(0.5 * l, 0.5 * l);
            p.rotate(45.0 * i);
            p.drawLine(QPointF(0, 0.22 * l), QPointF(0, 0.32 * l));
            p.restore();
        }
        break;
    case Forma::Impresora:
        p.drawRect(QRectF(0.2 * l, 0.4 * l, 0.6 * l, 0.28 * l));
        p.drawRect(QRectF(0.32 * l, 0.2 * l, 0.36 * l, 0.2 * l));
        p.drawRect(QRectF(0.32 * l, 0.6 * l, 0.36 * l, 0.2 * l));
        break;
    case Forma::Llave:
        // The person again, 1.2 times as wide; no key is drawn.
        persona(p, l, 0.5 * l, 1.2);
        break;
    case Forma::Mas:
        p.drawLine(QPointF(0.5 * l, 0.25 * l), QPointF(0.5 * l, 0.75 * l));
        p.drawLine(QPointF(0.25 * l, 0.5 * l), QPointF(0.75 * l, 0.5 * l));
        break;
    }
}

} // namespace

// An unknown key gives a grey document instead of an empty picture. The side must be positive,
// because a pixmap of side 0 is null and cannot be painted on; the icon engine below checks this
// before calling.
QPixmap DibujoShell(const QString& clave, int lado)
{
    const Dibujo d = dibujos().value(clave, Dibujo{Forma::Documento, QColor(110, 110, 110)});
    QPixmap pm(lado, lado);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fondo(0, 0, 0, lado);
    // Shades the square from a lighter tone at the top to a darker one at the bottom, so the table
    // needs one colour per key.
    fondo.setColorAt(0, d.color.lighter(130));
    fondo.setColorAt(1, d.color.darker(110));
    p.setPen(Qt::NoPen);
    p.setBrush(fondo);
    // Painted without a pen and one pixel in from the border, which leaves room for the smoothed
    // edge. The white pen is set afterwards, or the square would get a white outline too.
    p.drawRoundedRect(QRectF(1, 1, lado - 2, lado - 2), lado * 0.18, lado * 0.18);
    // The stroke is an eighteenth of the side but never under 1.5 pixels, so that small icons stay
    // readable: side 32 gives about 1.78, while side 16 would give 0.89 and gets 1.5.
    QPen pluma(Qt::white, std::max(1.5, lado / 18.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pluma);
    p.setBrush(Qt::NoBrush);
    QFont letra = p.font();
    // Sized in pixels, not points, so that the signs follow the side whatever the screen
    // resolution: 32 gives 14, and 16 would give 7 and is raised to 8.
    letra.setPixelSize(std::max(8, int(lado * 0.45)));
    letra.setBold(true);
    p.setFont(letra);
    dibujarForma(p, d.forma, lado);
    return pm;
}

namespace {

// Draws a shell picture only when a size of it is asked for, and keeps what
// it drew: the toolbar and the log-in window show one size of each, so
// nothing is drawn for the others (nor before the first paint).
class MotorIconoShell : public QIconEngine {
public:
    explicit MotorIconoShell(QString clave) : clave_(std::move(clave)) {}

    // The copy takes just the key and starts with an empty store, so it draws its pictures again
    // when asked.
    QIconEngine* clone() const override { return new MotorIconoShell(clave_); }
    QString key() const override { return QStringLiteral("brv_shell"); }
    // Pictures are square, so the shorter side decides: a request for 48 by 32 yields 32 by 32.
    QSize actualSize(const QSize& tamano, QIcon::Mode, QIcon::State) override
    {
        const int lado = std::min(tamano.width(), tamano.height());
        return QSize(lado, lado);
    }
    // The sizes reported to Qt; pixmap() is not limited to them and draws whatever side is
    // requested.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48), QSize(64, 64)};
    }
    // Returns the stored picture for this side and mode or draws it now. The on/off state is
    // ignored, so a checked button shows the same picture. Entries are not dropped while the
    // engine lives.
    QPixmap pixmap(const QSize& tamano, QIcon::Mode modo, QIcon::State) override
    {
        const int lado = std::min(tamano.width(), tamano.height());
        if (lado <= 0)
            return QPixmap();
        // The mode takes the low eight bits and the side those above, so no two pairs collide:
        // side 32 in Disabled mode, which is 1, gives 32 * 256 + 1 = 8193.
        const quint64 cual = (quint64(lado) << 8) | quint64(modo);
        auto it = hechos_.constFind(cual);
        if (it != hechos_.cend())
            return *it;
        QPixmap dibujo = DibujoShell(clave_, lado);
        if (modo != QIcon::Normal && QApplication::style()) {
            // The disabled and selected looks, as the style makes them for any icon.
            QStyleOption opcion;
            opcion.palette = QGuiApplication::palette();
            dibujo = QApplication::style()->generatedIconPixmap(modo, dibujo, &opcion);
        }
        hechos_.insert(cual, dibujo);
        return dibujo;
    }
    void paint(QPainter* pintor, const QRect& rect, QIcon::Mode modo, QIcon::State estado) override
    {
        // Asks for the picture in device pixels to keep it sharp on scaled screens: a 24 by 24
        // rectangle at ratio 1.5 needs a side of 36.
        const qreal escala = pintor->device() ? pintor->device()->devicePixelRatioF() : 1.0;
        QPixmap dibujo = pixmap(rect.size() * escala, modo, estado);
        // Setting the ratio detaches this copy, so the stored picture keeps its own and can be
        // reused on a screen with another scale.
        dibujo.setDevicePixelRatio(escala);
        pintor->drawPixmap(rect, dibujo);
    }

private:
    QString clave_;
    QHash<quint64, QPixmap> hechos_; // by side and mode
};

} // namespace

// The QIcon owns the engine. Each call starts a new one with an empty store, while copies of the
// returned icon share theirs.
QIcon IconoShell(const QString& clave)
{
    return QIcon(new MotorIconoShell(clave));
}

// Nothing is connected here: the caller decides what leaving means. The object is named
// btnCancelar although its caption is "Salir", so look it up by that name.
QPushButton* BotonSalirTactil(QWidget* padre)
{
    auto* b = new TobrelButton(padre);
    b->setObjectName(QStringLiteral("btnCancelar"));
    b->setCaption(QStringLiteral("Salir"));
    b->setBackColor(QColor(224, 20, 23));
    b->setForeColor(QColor(Qt::white));
    QFont letra = b->font();
    letra.setPointSize(14);
    letra.setBold(true);
    b->setFont(letra);
    b->setMinimumSize(120, 56);
    return b;
}

// Deletion is immediate, and Qt takes each widget out of its parent and layout. Do not call it
// from a signal of one of these buttons, which would be destroyed while still emitting, nor after
// the parent has deleted them. The lists are cleared so that no dangling pointer remains.
void BorrarBotones(std::vector<QToolButton*>& botones, std::vector<QLabel*>& etiquetas)
{
    for (QToolButton* b : botones)
        delete b;
    for (QLabel* e : etiquetas)
        delete e;
    botones.clear();
    etiquetas.clear();
}

QPushButton* BotonCrearTactil(QWidget* padre, const QString& texto)
{
    auto* b = new QPushButton(IconoShell(QStringLiteral("nueva")), texto, padre);
    b->setIconSize(QSize(32, 32));
    b->setMinimumSize(160, 56);
    return b;
}

// The window must not have a layout yet, since Qt does not replace an existing one. The body has
// stretch 1 and takes the spare height, while the foot keeps its own; the layouts make the window
// the parent of all three widgets.
void PieTactil(QWidget* ventana, QWidget* cuerpo, QWidget* crear, QWidget* salir)
{
    auto* pie = new QHBoxLayout;
    pie->addWidget(crear);
    pie->addStretch();
    pie->addWidget(salir);
    auto* principal = new QVBoxLayout(ventana);
    principal->addWidget(cuerpo, 1);
    principal->addLayout(pie);
}

BotonEtiquetado BotonConEtiqueta(QGridLayout* rejilla, int posicion, int porFila, const QString& texto,
                                 const QIcon& icono, QSize tamano, int ladoIcono, const QString& etiqueta)
{
    // The grid must already belong to a widget, which becomes the parent of the button and the
    // label.
    QWidget* padre = rejilla->parentWidget();
    auto* b = new QToolButton(padre);
    b->setText(texto);
    b->setIcon(icono);
    b->setIconSize(QSize(ladoIcono, ladoIcono));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setFixedSize(tamano);
    b->setStyleSheet(QStringLiteral("QToolButton { font-weight: bold; font-size: 11pt; }"));
    auto* e = new QLabel(etiqueta, padre);
    e->setFixedWidth(tamano.width());
    e->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    e->setWordWrap(true);
    // Positions count from 0 and porFila must not be 0. Each item row takes two grid rows, button
    // above label: position 7 with 3 per row is item row 2, column 1, so the button goes to grid
    // row 4 and the label to row 5.
    const int fila = posicion / porFila, columna = posicion % porFila;
    rejilla->addWidget(b, fila * 2, columna);
    rejilla->addWidget(e, fila * 2 + 1, columna);
    return {b, e};
}

} // namespace brv

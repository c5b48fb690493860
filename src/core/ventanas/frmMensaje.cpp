/*
 * Shows and hides the modeless wait window, with its hourglass, around a long operation. The
 * provider installed at the end builds the window when a message is asked for and none exists, and
 * reuses it for further messages through a shared guarded pointer. Hiding restores the cursor and
 * closes the window, which also deletes it; after that the next message builds a new one.
 */
#include "core/ventanas/frmMensaje.h"

#include "core/DialogosComunes.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

namespace brv {
namespace {

// The pointer turns null by itself when the window is deleted, which is what mostrar and ocultar
// test for.
QPointer<frmMensaje>& compartida()
{
    static QPointer<frmMensaje> v;
    return v;
}

// An hourglass drawn for the window's picture.
QPixmap relojArena()
{
    // A new pixmap has undefined contents, so it is cleared before painting.
    QPixmap p(48, 64);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(60, 60, 60), 3));
    g.drawLine(6, 4, 42, 4);
    g.drawLine(6, 60, 42, 60);
    // The glass narrows from 28 pixels at the top to 4 at y 32, then widens again.
    QPolygon vidrio({QPoint(10, 6), QPoint(38, 6), QPoint(26, 32), QPoint(38, 58), QPoint(10, 58), QPoint(22, 32)});
    g.setBrush(QColor(230, 240, 250));
    g.drawPolygon(vidrio);
    g.setBrush(QColor(220, 180, 80));
    g.setPen(Qt::NoPen);
    g.drawPolygon(QPolygon({QPoint(14, 10), QPoint(34, 10), QPoint(24, 30)}));
    g.drawPolygon(QPolygon({QPoint(24, 44), QPoint(34, 56), QPoint(14, 56)}));
    return p;
}

class EsperaQt : public ProveedorMensajeEspera {
public:
    void mostrar(const QString& texto) override
    {
        // An override already in force is changed, not stacked, so repeated messages add no
        // further cursor levels.
        if (!QApplication::overrideCursor())
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::changeOverrideCursor(Qt::WaitCursor);
        frmMensaje* v = compartida();
        if (!v) {
            v = new frmMensaje;
            v->setAttribute(Qt::WA_DeleteOnClose);
            compartida() = v;
        }
        v->Label1->setText(texto);
        v->show();
        v->raise();
        // Painted now: the caller keeps the program busy afterwards.
        v->repaint();
    }
    void ocultar() override
    {
        // Unwinds the whole override stack, including levels set elsewhere.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        if (frmMensaje* v = compartida())
            v->close();
    }
};

} // namespace

frmMensaje::frmMensaje(QWidget* padre) : QWidget(padre, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(QStringLiteral("Espere"));
    Label2 = new QLabel(QStringLiteral("Espere un momento por favor ..."), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setMinimumWidth(320);
    QFont f = Label1->font();
    f.setPointSize(13);
    Label1->setFont(f);
    Label2->setFont(f);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(relojArena());
    auto* textos = new QVBoxLayout;
    textos->addWidget(Label2);
    textos->addWidget(Label1);
    auto* todo = new QHBoxLayout(this);
    todo->addWidget(Image1);
    todo->addLayout(textos, 1);
    todo->setContentsMargins(24, 24, 24, 24);
    // Sized before it is moved, because centring uses rect(): a 400x120 window centred in a
    // 1920x1040 area starts near (760, 460).
    adjustSize();
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

frmMensaje* frmMensaje::instancia() { return compartida(); }

} // namespace brv

namespace brv {

void InstalarVentanasComunes()
{
    InstalarMensajeEspera(std::make_unique<EsperaQt>());
}

} // namespace brv

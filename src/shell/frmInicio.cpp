/*
 * Draws and runs a frameless 600 by 360 start window that stays on top of other windows.
 * MostrarInicio builds it, runs its load and only then enters the modal loop, which ends through
 * cerrarYa on the timeout, a mouse press or a key that yields text. The picture is built in until
 * the load finds a configured one; painting just shows whatever picture_ holds at that moment.
 */
#include "shell/frmInicio.h"

#include "core/ModGlobales.h"
#include "platform/Errores.h"
#include "shell/IconosShell.h"
#include "shell/SalidaMedida.h"
#include "shell/modInicio.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace brv {

QPixmap DibujoInicio(QSize tamano)
{
    QPixmap p(tamano);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fondo(0, 0, tamano.width(), tamano.height());
    fondo.setColorAt(0, ColorFondoPrincipal());
    fondo.setColorAt(1, QColor(90, 20, 110));
    g.fillRect(p.rect(), fondo);
    // A comb and a pair of scissors, the salon's tools, in light strokes.
    g.setPen(QPen(QColor(255, 255, 255, 70), 6, Qt::SolidLine, Qt::RoundCap));
    // The drawing hangs from this point, measured from the right edge: at a width of 600, x is 400
    // and the comb's body runs from 340 to 540.
    const int x = tamano.width() - 200, y = 60;
    g.drawEllipse(QPoint(x, y + 150), 26, 26);
    g.drawEllipse(QPoint(x + 70, y + 150), 26, 26);
    g.drawLine(x + 18, y + 130, x + 110, y);
    g.drawLine(x + 52, y + 130, x - 40, y);
    g.drawRoundedRect(QRect(x - 60, y + 200, 200, 26), 6, 6);
    // Eighteen teeth 11 pixels apart, from x - 50 to x + 137, stay within the comb's body, which
    // ends at x + 140.
    for (int i = 0; i < 18; ++i)
        g.drawLine(x - 50 + i * 11, y + 226, x - 50 + i * 11, y + 250);
    QFont letra = g.font();
    letra.setPointSize(40);
    letra.setBold(true);
    g.setFont(letra);
    g.setPen(Qt::white);
    g.drawText(QRect(40, 60, tamano.width() - 80, 90), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Brinvaloto"));
    letra.setPointSize(14);
    letra.setBold(false);
    g.setFont(letra);
    g.drawText(QRect(44, 150, tamano.width() - 300, 60), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("Gestión de salones de peluquería y estética"));
    return p;
}

frmInicio::frmInicio(QWidget* padre) : QDialog(padre, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmInicio"));
    setWindowTitle(QString());
    setFixedSize(600, 360);
    // Needs the fixed size set above, since size() decides how large the picture is drawn.
    picture_ = DibujoInicio(size());
    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    QFont letra = lblVersion->font();
    letra.setPointSize(12);
    lblVersion->setFont(letra);
    auto* capa = new QVBoxLayout(this);
    capa->addStretch();
    capa->addWidget(lblVersion, 0, Qt::AlignRight | Qt::AlignBottom);
    capa->setContentsMargins(24, 24, 24, 18);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(5000);
    connect(Timer1, &QTimer::timeout, this, &frmInicio::on_Timer1_timeout);
}

void frmInicio::Form_Load()
{
    // Runs outside the guarded steps, so an exception here leaves Form_Load before the timer
    // starts.
    PrepararInicio();
    // From here on, while errors are ignored, a failing step is written to
    // the action log and skipped.
    auto paso = [](const char* nombre, auto&& fn) {
        // Each step has its own try, so when the handler returns, the steps after a failed one
        // still run.
        try {
            fn();
        } catch (const std::exception& e) {
            PasarPorAltoEnInicio(e, QString::fromUtf8(nombre));
        }
    };
    paso("Versión", [this] { lblVersion->setText(TextoVersionInicio(VersionActual())); });
    paso("Centrar", [this] {
        if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
            // Uses the full screen geometry, offset included: on a 1920 by 1080 screen at 0,0 the
            // window goes to 660,360.
            const QRect r = pantalla->geometry();
            move(r.left() + (r.width() - width()) / 2, r.top() + (r.height() - height()) / 2);
        }
    });
    paso("GraficoInicio", [this] { cargarGrafico(); });
    update();
    // Started last, so the time spent loading does not shorten the display.
    Timer1->start();
}

void frmInicio::cargarGrafico()
{
    const QString fichero = GraficoInicio();
    if (fichero.isEmpty())
        return;
    // An empty path has kept the built-in picture; from here it is gone, so a missing or
    // unreadable file leaves the window white.
    picture_ = QPixmap();
    QCoreApplication::processEvents();
    if (!QFileInfo(fichero).isFile())
        return; // a missing picture: no picture, no message
    QImageReader lector(fichero);
    const QImage imagen = lector.read();
    if (imagen.isNull())
        throw ErrorNumerado(481, QStringLiteral("La imagen de inicio «%1» no es válida (%2)")
                                     .arg(fichero, lector.errorString()));
    picture_ = QPixmap::fromImage(imagen);
    QCoreApplication::processEvents();
}

void frmInicio::paintEvent(QPaintEvent* e)
{
    QPainter g(this);
    g.fillRect(rect(), Qt::white);
    if (!picture_.isNull())
        g.drawPixmap(rect(), picture_);
    QDialog::paintEvent(e);
}

void frmInicio::on_Timer1_timeout() { cerrarYa(); }

void frmInicio::cerrarYa()
{
    // Stops the timer so that it cannot close the window a second time after a click or key.
    Timer1->stop();
    accept();
}

void frmInicio::mousePressEvent(QMouseEvent* e)
{
    QDialog::mousePressEvent(e);
    cerrarYa();
}

void frmInicio::keyPressEvent(QKeyEvent* e)
{
    // Escape and Enter carry text and close the window here; Shift or the arrows carry none and go
    // to QDialog.
    if (!e->text().isEmpty())
        cerrarYa();
    else
        QDialog::keyPressEvent(e);
}

void MostrarInicio()
{
    frmInicio inicio;
    inicio.Form_Load();
    // A start-up measurement times the start, not the splash's wait.
    if (MidiendoArranque())
        inicio.Timer1->setInterval(0);
    inicio.exec();
}

} // namespace brv

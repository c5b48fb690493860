// Every window the program registers, opened as the program opens it inside a
// 1024 × 768 main window, offscreen: its frame and every button it shows lie
// on the screen (a child window inside the main window's work area), and the
// touch windows (the ticket screen, the closing, the shift and station
// pickers, and every window they raise on their way up) have buttons at least
// 48 pixels high. The payment window, which only the ticket screen opens, is
// measured the same way, and so is the password prompt with a question of
// two lines. And a record window left by "Salir" leaves no empty
// frame in the main window.

#include "cash/ventanas/RegistroCaja.h"
#include "company/ventanas/RegistroEmpresa.h"
#include "core/BasesEmpresa.h"
#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/ventanas/DialogosQt.h"
#include "core/ventanas/frmMensaje.h"
#include "core/ventanas/frmCantidadPrecio.h"
#include "core/ventanas/frmPreguntaContrasena.h"
#include "masters/ventanas/RegistroMaestros.h"
#include "platform/settings/Configuracion.h"
#include "pos/ventanas/RegistroPos.h"
#include "pos/ventanas/frmIntroducirImporte.h"
#include "pos/ventanas/frmTerminarTicket.h"
#include "schema/modActualizaciones.h"
#include "shell/ApoyoShell.h"
#include "shell/Arranque.h"
#include "shell/frmBrinvaloto.h"
#include "shell/frmSeleccionUsuario.h"
#include "treasury/ventanas/RegistroTesoreria.h"
#include "ui/frmElegirEmpleado.h"
#include "ui/frmBuscar.h"

#include <QMap>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace brv;

namespace {

const QRect kPantalla(0, 0, 1024, 768);

// The windows a finger works, and the picker windows they open.
const std::set<QString> kTactiles = {"frmTicket1024", "frmCierreCaja", "frmInicioTicket", "frmComedor",
                                     "frmClienteTicket", "frmTarifaDescuento", "frmTerminarTicket"};

// A button the user presses: push and tool buttons, not the arrows that Qt
// puts inside tab bars, spin boxes, combo boxes and window frames.
bool esBotonDeUsuario(const QAbstractButton* b)
{
    if (!qobject_cast<const QPushButton*>(b) && !qobject_cast<const QToolButton*>(b))
        return false;
    for (const QObject* p = b->parent(); p; p = p->parent())
        if (qobject_cast<const QTabBar*>(p) || qobject_cast<const QAbstractSpinBox*>(p)
            || qobject_cast<const QComboBox*>(p) || qobject_cast<const QMdiSubWindow*>(p))
            return false;
    return !b->objectName().startsWith(QLatin1String("qt_"));
}

// Room a window manager takes above a window for its title bar, and
// beside its title for the window's icon and buttons.
constexpr int kAltoTitulo = 30;
constexpr int kBotonesTitulo = 100;

// What is wrong with one window as shown: each fault a line.
QStringList faltas(QWidget* ventana, const QRect& zona, bool tactil)
{
    QStringList f;
    QRect marco(ventana->mapToGlobal(QPoint(0, 0)), ventana->size());
    // A decorated window has its title bar above it; maximized, it keeps it
    // on the screen, so what it holds must fit below it.
    const bool decorada = ventana->isWindow() && !ventana->isFullScreen()
                          && !(ventana->windowFlags() & Qt::FramelessWindowHint);
    if (decorada && !ventana->isMaximized())
        marco.setTop(marco.top() - kAltoTitulo);
    if (decorada && ventana->isMaximized() && ventana->minimumSizeHint().height() > zona.height() - kAltoTitulo)
        f << QStringLiteral("%1: maximizada necesita %2 px de alto bajo su título")
                 .arg(ventana->objectName())
                 .arg(ventana->minimumSizeHint().height());
    const QString nombre = ventana->objectName().isEmpty() ? QString::fromUtf8(ventana->metaObject()->className())
                                                            : ventana->objectName();
    if (!zona.contains(marco))
        f << QStringLiteral("%1: el marco (%2,%3 %4×%5) se sale de (%6,%7 %8×%9)")
                 .arg(nombre)
                 .arg(marco.x())
                 .arg(marco.y())
                 .arg(marco.width())
                 .arg(marco.height())
                 .arg(zona.x())
                 .arg(zona.y())
                 .arg(zona.width())
                 .arg(zona.height());
    if (ventana->windowTitle().trimmed().isEmpty() || ventana->windowTitle().trimmed() == QLatin1String("..."))
        if (ventana->isWindow())
            f << nombre + QStringLiteral(": sin título");
    // A title bar shows its title whole: the window is as wide as the title
    // in a window manager's title font (11 points, bold), beside the room of
    // the icon and the buttons.
    if (decorada || qobject_cast<QMdiSubWindow*>(ventana)) {
        QFont negrita = QApplication::font();
        negrita.setPointSizeF(11);
        negrita.setBold(true);
        const int ancho = QFontMetrics(negrita).horizontalAdvance(ventana->windowTitle()) + kBotonesTitulo;
        if (ventana->width() < ancho)
            f << QStringLiteral("%1: %2 px de ancho no muestran su título «%3», que pide %4")
                     .arg(nombre)
                     .arg(ventana->width())
                     .arg(ventana->windowTitle())
                     .arg(ancho);
    }
    for (QAbstractButton* b : ventana->findChildren<QAbstractButton*>()) {
        // Commands that do not fit go to a toolbar's overflow, out of sight.
        if (b->isVisibleTo(ventana) && b->objectName() == QLatin1String("qt_toolbar_ext_button"))
            f << nombre + QStringLiteral(": la barra de botones no cabe y esconde algunos");
        if (!b->isVisibleTo(ventana) || !esBotonDeUsuario(b))
            continue;
        const QRect r(b->mapToGlobal(QPoint(0, 0)), b->size());
        const QString quien = nombre + QStringLiteral(" › ")
                              + (b->objectName().isEmpty() ? b->text() : b->objectName());
        if (!zona.contains(r))
            f << quien + QStringLiteral(": el botón queda fuera de la pantalla");
        if (tactil && b->height() < kAltoBotonDialogo)
            f << quien + QStringLiteral(": %1 px de alto").arg(b->height());
    }
    return f;
}

class GeometriaVentanas : public pruebas::ConShell {
protected:
    void SetUp() override
    {
        ConShell::SetUp();
        {
            // Every table the upgrades add, as a company has them.
            const pruebas::DialogosAceptarTodo aceptar;
            ActualizarEstructuraBaseDatos();
        }
        empresa->insertar(QStringLiteral("Cajas"), {{"Codigo", 1}, {"Nombre", "Caja Principal"}});
        empresa->insertar(QStringLiteral("Empleados"), {{"Codigo", 1}, {"Nombre", "Laura"}, {"No Mostrar en Tickets", false}});

        InstalarVentanasComunes();
        InstalarDialogosBusqueda();
        RegistrarVentanasCaja();
        RegistrarVentanasTesoreria();
        RegistrarVentanasEmpresa();
        RegistrarVentanasMaestros();
        RegistrarVentanasPos();
        RegistrarVentanasShell();
    }
};

TEST_F(GeometriaVentanas, EveryRegisteredWindowFitsTheScreenAndTouchWindowsHaveFingerSizedButtons)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), kPantalla.size())
        << "the offscreen screen is set to 1024 × 768 for this test";
    const pruebas::DialogosAceptarTodo aceptar;
    frmBrinvaloto principal;
    MostrarMenusPrincipales(); // the menus and the toolbar of an open company
    principal.showMaximized();
    QApplication::processEvents();
    const QRect area(principal.mdiArea->viewport()->mapToGlobal(QPoint(0, 0)), principal.mdiArea->viewport()->size());

    QStringList todas;
    QStringList vistas;
    // What each window's opening answered, to say why a window was not seen.
    QMap<QString, QStringList> avisos;
    for (const QString& nombre : VentanasRegistradas()) {
        const bool tactil = kTactiles.count(nombre) > 0;
        const qsizetype avisosAntes = aceptar.textos().size();
        // A modal window is measured and closed as it comes up, and any
        // window it raises on its way up after it.
        QTimer vigia;
        vigia.setInterval(20);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal->property("medida").toBool())
                return;
            modal->setProperty("medida", true);
            vistas << nombre << QString::fromUtf8(modal->metaObject()->className());
            for (const QString& f : faltas(modal, kPantalla, tactil))
                todas << nombre + QStringLiteral(": ") + f;
            QTimer::singleShot(0, modal, [modal] { modal->close(); });
        });
        vigia.start();
        AperturaVentana datos;
        datos.CajaActual = 1;
        datos.modal = nombre == QLatin1String("frmTicket1024");
        try {
            AbrirVentanaRegistrada(nombre, datos);
        } catch (const std::exception& e) {
            todas << nombre + QStringLiteral(": no se abre: ") + QString::fromUtf8(e.what());
        }
        // Windows a window raises once it is up (its activation) come now.
        QTest::qWait(150);
        for (QMdiSubWindow* marco : principal.mdiArea->subWindowList()) {
            if (!marco->widget() || marco->widget()->inherits("brv::frmAccesosDirectos"))
                continue;
            vistas << nombre;
            for (const QString& f : faltas(marco, area, tactil))
                todas << nombre + QStringLiteral(": ") + f;
            marco->close();
        }
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &principal && w->isVisible() && !w->property("medida").toBool()
                && !qobject_cast<QMdiSubWindow*>(w) && w->windowType() != Qt::ToolTip && w->windowType() != Qt::Popup) {
                vistas << nombre;
                for (const QString& f : faltas(w, kPantalla, tactil))
                    todas << nombre + QStringLiteral(": ") + f;
                w->close();
            }
        QApplication::processEvents();
        vigia.stop();
        avisos[nombre] = aceptar.textos().mid(avisosAntes);
    }
    EXPECT_TRUE(todas.isEmpty()) << todas.join(QLatin1Char('\n')).toStdString();
    // Not a count: the windows of the first working day are among those seen.
    for (const char* v : {"frmArticulos", "frmClientes", "frmEmpleados", "frmFamilias", "frmcajas", "frmCierreCaja",
                          "frmEmpresas", "frmCopiaSeguridad",
                          "frmTicket1024", "frmInicioTicket",
                          // raised by the closing as it comes up
                          "brv::frmElegirEmpleado"})
        EXPECT_TRUE(vistas.contains(QString::fromUtf8(v)))
            << v << "; its opening answered: " << avisos.value(QString::fromUtf8(v)).join(QStringLiteral(" | ")).toStdString();

    // The employee picker once the ticket screen has been open: it then
    // sits under the screen's employee button, with as few buttons as there
    // are employees (one here).
    {
        frmElegirEmpleado picker;
        picker.show();
        QApplication::processEvents();
        EXPECT_EQ(faltas(&picker, kPantalla, true), QStringList());
        picker.close();
    }

    // The payment window, as the ticket screen opens it.
    frmTerminarTicket pago;
    pago.NumeroTicket = QStringLiteral("10000001");
    pago.TotalTicket = QStringLiteral("15,00");
    pago.show();
    QApplication::processEvents();
    EXPECT_EQ(faltas(&pago, kPantalla, true), QStringList());
    pago.close();

    // The password prompt, which no command opens by name, with a question
    // of two lines: on the screen, the question whole and the buttons under it.
    frmPreguntaContrasena clave;
    clave.titulo = QStringLiteral("Contraseña");
    clave.pregunta = QStringLiteral("Escriba la contraseña del usuario «ana»\npara abrir la empresa 01 - PELUQUERIA ALBA SL");
    clave.show();
    QApplication::processEvents();
    EXPECT_EQ(faltas(&clave, kPantalla, false), QStringList());
    EXPECT_GE(clave.etiPregunta->height(), clave.etiPregunta->sizeHint().height());
    for (QPushButton* b : {clave.btnAceptar, clave.btnCancelar}) {
        EXPECT_GE(b->height(), b->minimumSizeHint().height()) << b->text().toStdString();
        EXPECT_GE(b->y(), clave.etiPregunta->geometry().bottom()) << b->text().toStdString();
    }
    clave.close();

    // Windows and boxes raised on the way to a sale and through the closing,
    // which no command opens by name: the starting cash of a shift, the
    // log-in with no user yet, the keypad of the counted cash, and a short
    // box titled with the closing's caption, as the program raises it.
    const auto medir = [](QWidget& ventana) {
        ventana.show();
        QApplication::processEvents();
        const QStringList f = faltas(&ventana, kPantalla, true);
        ventana.close();
        return f.join('\n').toStdString();
    };
    frmIntroducirImporte importe;
    EXPECT_EQ(medir(importe), "");
    frmSeleccionUsuario entrada;
    EXPECT_EQ(medir(entrada), "");
    frmCantidadPrecio teclado;
    teclado.modelo = QStringLiteral("2");
    teclado.Titulo = QStringLiteral("Importe contado en caja");
    EXPECT_EQ(medir(teclado), "");
    {
        auto guion = InstalarProveedorDialogos(std::make_unique<DialogosQt>());
        // The boxes of the first log-in ask short questions under the log-in's title.
        const std::function<void()> cajas[] = {
            [] { Mensaje(QStringLiteral("Proceso finalizado"), Botones::Aceptar, Icono::Informacion,
                         QStringLiteral("Confirmar Cierre de Caja")); },
            [] { PedirTextoDialogo(QStringLiteral("Nombre completo:"), QStringLiteral("Selección de Usuario")); },
            [] { PedirTextoDialogo(QStringLiteral("Repita la contraseña:"), QStringLiteral("Selección de Usuario"),
                                   QString(), true); },
        };
        for (const std::function<void()>& preguntar : cajas) {
            QStringList caja;
            QTimer::singleShot(0, [&caja] {
                QWidget* modal = QApplication::activeModalWidget();
                if (!modal)
                    return;
                caja = faltas(modal, kPantalla, false);
                modal->close();
            });
            preguntar();
            EXPECT_EQ(caja.join('\n').toStdString(), "");
        }
        InstalarProveedorDialogos(std::move(guion));
    }
}

// "Salir" of a record window opened inside the main window closes the
// window and takes its frame with it: no empty frame is left behind.
TEST_F(GeometriaVentanas, SalirOfARecordWindowLeavesNoFrameBehind)
{
    const pruebas::DialogosAceptarTodo aceptar;
    frmBrinvaloto principal;
    MostrarMenusPrincipales();
    principal.showMaximized();
    QApplication::processEvents();
    const auto marcos = [&] {
        QList<QMdiSubWindow*> r;
        for (QMdiSubWindow* m : principal.mdiArea->subWindowList())
            if (!m->widget() || !m->widget()->inherits("brv::frmAccesosDirectos"))
                r << m;
        return r;
    };
    for (const char* nombre : {"frmFamilias", "frmArticulos", "frmEmpleados", "frmcajas"}) {
        SCOPED_TRACE(nombre);
        AperturaVentana datos;
        datos.CajaActual = 1;
        AbrirVentanaRegistrada(QString::fromUtf8(nombre), datos);
        QApplication::processEvents();
        const QList<QMdiSubWindow*> abiertos = marcos();
        ASSERT_EQ(abiertos.size(), 1);
        ASSERT_NE(abiertos[0]->widget(), nullptr);
        QAction* salir = abiertos[0]->widget()->findChild<QAction*>(QStringLiteral("salir"));
        ASSERT_NE(salir, nullptr);
        salir->trigger();
        // The frame goes once the window inside it is gone, a turn of the event loop later.
        for (int i = 0; i < 100 && !marcos().isEmpty(); ++i)
            QTest::qWait(20);
        EXPECT_TRUE(marcos().isEmpty());
    }
}

} // namespace

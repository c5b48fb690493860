/*
 * Shows windows and ties a code field to its name field. A window goes either to a display
 * function kept here for the whole program or into a modal wait that lasts until it is gone from
 * view. The two code-field helpers write straight into the controls passed to them: one from the
 * search dialog, the other from a table lookup that can lead on to a quick-add window.
 */
#include "core/ventanas/AbrirFicha.h"

#include "core/Dialogos.h"
#include "core/AjustesFormato.h"
#include "core/modFormatos.h"
#include "core/modErrores.h"
#include "core/ventanas/ControlesComunes.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QPointer>

namespace brv {
namespace {
// The static is created on first use, so it can be set during start-up whatever the order of
// initialisation. It stays empty, and tests false, until FijarContenedorFichas stores a function.
std::function<void(QWidget*)>& contenedor()
{
    static std::function<void(QWidget*)> c;
    return c;
}
} // namespace

void FijarContenedorFichas(std::function<void(QWidget*)> mostrar) { contenedor() = std::move(mostrar); }

void MostrarFichaNoModal(QWidget* ventana)
{
    if (contenedor())
        contenedor()(ventana);
    else
        ventana->show();
}

void EsperarVentanaModal(QWidget* ventana)
{
    if (auto* dialogo = qobject_cast<QDialog*>(ventana)) {
        dialogo->exec();
        return;
    }
    // A plain window: shown over the others, with a local loop that ends
    // when the window is hidden, closed or destroyed.
    struct Vigia : QObject {
        QEventLoop bucle;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Hide || e->type() == QEvent::Close)
                bucle.quit();
            // The event is only observed; returning true would keep it from the window.
            return false;
        }
    } vigia;
    // Becomes null if the window is deleted during the wait, as happens to one that deletes itself
    // on closing.
    QPointer<QWidget> vigilada = ventana;
    ventana->installEventFilter(&vigia);
    QObject::connect(ventana, &QObject::destroyed, &vigia.bucle, &QEventLoop::quit);
    ventana->setWindowModality(Qt::ApplicationModal);
    ventana->show();
    // quit() has no effect on a loop that has not started, so a window that hid itself during
    // show() would leave exec() waiting for an event already past.
    if (ventana->isVisible())
        vigia.bucle.exec();
    if (vigilada)
        vigilada->removeEventFilter(&vigia);
}

void AbrirBusqueda(QWidget* codigo, QWidget* nombre, const QString& tabla, const QString& campoCodigo,
                   const QString& campoNombre, bool actualiza, const QString& campoBusqueda,
                   bool seleccionMultiple, bool soloCompuestos)
{
    PeticionBusqueda p;
    p.tabla = tabla;
    p.Campo1 = campoCodigo;
    p.Campo2 = campoNombre;
    p.Actualiza = actualiza;
    p.CampoBusqueda = campoBusqueda;
    p.SeleccionMultiple = seleccionMultiple;
    p.SoloCompuestos = soloCompuestos;
    const ResultadoBusqueda r = MostrarBusqueda(p);
    // A search without a choice leaves both controls and the focus as they were.
    if (!r.Eleccion)
        return;
    FijarTextoControl(codigo, r.Resultado1);
    FijarTextoControl(nombre, r.Resultado2);
    QApplication::processEvents();
    codigo->setFocus();
    MoverFoco(codigo, true);
}

void OfrecerAltaCodigo(dao::Database& bd, QWidget* codigo, QWidget* nombre, const QString& tabla,
                       const QString& campoNombre)
{
    // Clearing first keeps the name of an earlier code from standing beside the new one. The test
    // after the quick-add also relies on this empty text.
    FijarTextoControl(nombre, QString());
    const QString texto = TextoControl(codigo);
    if (texto.isEmpty())
        return;
    // Declared outside the try so that the handler can still close it.
    dao::Recordset rs;
    try {
        rs = bd.OpenRecordset(tabla, dao::dbOpenTable);
        rs.setIndex(0);
        rs.Seek(QStringLiteral("="), texto);
        if (!rs.NoMatch()) {
            FijarTextoControl(nombre, FormatearValor(rs(campoNombre)));
            rs.Close();
            return;
        }
        const bool alta = Mensaje(QStringLiteral("El código ") + FormatearValor(texto)
                                      + QStringLiteral(" no existe.\n¿Desea darlo de alta?"),
                                  Botones::SiNo, Icono::Pregunta, tabla)
                          == Respuesta::Si;
        if (alta) {
            // The form that holds the field focuses it again when it comes
            // back. Inside the main window's area the top-level window is
            // the main window, so the form is sought up the parents.
            for (QWidget* ventana = codigo->parentWidget(); ventana; ventana = ventana->parentWidget())
                if (ventana->metaObject()->indexOfProperty("CreandoAlta") >= 0) {
                    // Only a widget that declares the property is accepted; on any other,
                    // setProperty would merely create a dynamic property that the form never sees.
                    ventana->setProperty("CreandoAlta", codigo->property("Index"));
                    break;
                }
            QApplication::processEvents();
            AbrirAltaRapida(tabla, texto);
        }
        // Reached after a declined offer too. A name filled in while the quick-add was open is
        // kept; the table is not read again here.
        if (TextoControl(nombre).isEmpty())
            FijarTextoControl(nombre, kNoExiste);
        rs.Close();
    } catch (const std::exception& e) {
        if (rs.isOpen())
            rs.Close();
        MostrarError(e);
    }
}

} // namespace brv

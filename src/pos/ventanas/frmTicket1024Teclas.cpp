// The ticket screen's keyboard and header fields, the window side. The
// window previews every key of its own controls: a key of the map
// (TeclasTicket) runs its operation when its guard holds and stops there or
// goes on as the map says; Enter and Escape move the focus between fields;
// the header fields keep their key filters and, when left, their formatting
// and the percentage derived from an amount typed in.

#include "pos/ventanas/frmTicket1024.h"

#include "core/Dialogos.h"
#include "core/LimitesValores.h"
#include "core/ModClaves.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/modRutinasGenerales.h"
#include "core/ventanas/AyudasFormulario.h"
#include "pos/ventanas/EditorLineasTicket.h"
#include "ui/TobrelButton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace brv {

int frmTicket1024::indiceCampo(QObject* objeto) const
{
    for (const auto& [i, c] : bdCampo)
        if (c == objeto)
            return i;
    return -1;
}

bool frmTicket1024::eventFilter(QObject* objeto, QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::KeyPress: {
        auto* w = qobject_cast<QWidget*>(objeto);
        if (!w || w->window() != this || !isEnabled())
            break;
        // The same event handed on to the parent of the control that ignored it.
        if (evento == teclaVista_ && receptorVisto_ && w == qobject_cast<QWidget*>(receptorVisto_)->parentWidget()) {
            receptorVisto_ = objeto;
            break;
        }
        teclaVista_ = evento;
        receptorVisto_ = objeto;
        return teclaPrevia(objeto, static_cast<QKeyEvent*>(evento));
    }
    case QEvent::FocusIn:
        if (const int i = indiceCampo(objeto); i >= 0) {
            CampoActual = i;
            textoAlEntrar_ = bdCampo[i]->text();
            bdCampo[i]->selectAll();
        }
        break;
    case QEvent::FocusOut:
        // Leaving the field, not the window going inactive behind a dialog.
        if (const int i = indiceCampo(objeto);
            i >= 0 && static_cast<QFocusEvent*>(evento)->reason() != Qt::ActiveWindowFocusReason)
            bdCampo_LostFocus(i);
        break;
    default:
        break;
    }
    return QDialog::eventFilter(objeto, evento);
}

bool frmTicket1024::teclaPrevia(QObject* receptor, QKeyEvent* tecla)
{
    if (const std::optional<TeclaTicket> t = TeclaDelMapa(tecla->key(), tecla->modifiers())) {
        const bool ejecutada = EjecutarTeclaTicket(t->accion, t->guarda);
        return TeclaConsumida(*t, ejecutada);
    }
    QWidget* foco = qobject_cast<QWidget*>(receptor);
    const int k = tecla->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        if (foco == gridArticulos || foco == txtEdit)
            return false;
        focusNextChild();
        return true;
    }
    if (k == Qt::Key_Escape) {
        if (foco == bdCampo[0]) {
            CancelarTicket();
            return true;
        }
        if (foco == txtEdit)
            return false;
        focusPreviousChild();
        return true;
    }
    // The header fields' filters: digits for the number, amounts elsewhere.
    const int campo = indiceCampo(receptor);
    if (campo < 0 || tecla->text().size() != 1 || (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const int codigo = tecla->text().at(0).unicode();
    QLineEdit* e = bdCampo[campo];
    QString sinSeleccion = e->text();
    if (e->hasSelectedText())
        sinSeleccion.remove(e->selectionStart(), e->selectedText().size());
    const int filtrada = campo == 0 ? FiltrarTeclaNumerica(codigo) : FiltrarTeclaDecimal(codigo, true, sinSeleccion);
    if (filtrada == codigo)
        return false;
    if (filtrada != 0) {
        e->insert(QString(QChar(filtrada)));
        empezarCambio();
    }
    return true;
}

bool frmTicket1024::EjecutarTeclaTicket(AccionTeclaTicket accion, GuardaTeclaTicket guarda)
{
    switch (guarda) {
    case GuardaTeclaTicket::Ninguna:
        break;
    case GuardaTeclaTicket::NuevaLineaActiva:
        if (!btnArtNuevo->isEnabled())
            return false;
        break;
    case GuardaTeclaTicket::EliminarLineaActiva:
        if (!btnArtEliminar->isEnabled())
            return false;
        break;
    case GuardaTeclaTicket::TerminarActivo:
        if (!btnTerminar->isEnabled())
            return false;
        break;
    }
    if (AlTeclaTicket) {
        AlTeclaTicket(accion);
        return true;
    }
    using A = AccionTeclaTicket;
    switch (accion) {
    case A::GuardarCerrado:
        GuardarTicketCerrado();
        break;
    case A::Cancelar:
        CancelarTicket();
        break;
    case A::Crear:
        PedirNuevoTicket();
        break;
    case A::RecuperarPuesto:
        CambiandoPuesto = false;
        RecuperarTicketPuesto();
        break;
    case A::Eliminar:
        EliminarTicket();
        break;
    case A::Anterior:
        MoverAnterior();
        break;
    case A::Primero:
        MoverPrimero();
        break;
    case A::Siguiente:
        MoverSiguiente();
        break;
    case A::Ultimo:
        MoverUltimo();
        break;
    case A::NuevaLinea:
        nuevo_articulo(false);
        break;
    case A::NuevaLineaYCliente:
        if (btnArtNuevo->isEnabled())
            nuevo_articulo(false);
        CambiarClienteTicket();
        break;
    case A::EliminarLinea:
        eliminar_articulo(0);
        break;
    case A::Buscar:
        BuscarTicket();
        break;
    case A::Imprimir:
        ImprimirTicketTeclado();
        break;
    case A::Salir:
        CerrarPantallaTicket();
        break;
    case A::Aplazar:
        AplazarTicket();
        break;
    case A::VerAplazados:
        ElegirTicketAplazado();
        break;
    case A::Cantidad:
        on_btnArtCantidad_Click();
        break;
    case A::Descripcion:
        EditarDescripcionLinea();
        break;
    case A::Precio:
        on_btnArtPrecio_Click();
        break;
    case A::CambiarPuesto:
        on_btnCalculadora_Click();
        break;
    case A::Abonar:
        AbonarTicket();
        break;
    case A::AbrirCajon:
        AbrirCajonTicket();
        break;
    case A::Terminar:
        TerminarTicket();
        break;
    }
    return true;
}

void frmTicket1024::GuardarTicketCerrado()
{
    // Only a new or changed ticket has anything to store.
    if (!CreandoTicket && !TicketModificado)
        return;
    PasoPantalla("registro de Guardar Ticket", [this] {
        EscribirLog(QStringLiteral("GUARDAR TICKET"), QStringLiteral("TPV TACTIL EMPLEADO:") + btnEmpleado->Caption(),
                    QStringLiteral("N. ") + bdCampo[0]->text());
    });
    // Stored with the payment method shown and its whole total as the amount
    // given, so every closing counts the sale at its total.
    const EstadoTicket estado = Estado();
    const QString entrega = etiImportes[3]->text();
    etiImportes[3]->setText(etiImportes[8]->text());
    setEstado(EstadoTicket::Cerrado);
    if (!ComprobarYGuardarTicket()) {
        setEstado(estado);
        etiImportes[3]->setText(entrega);
        CalcularPendienteTicket();
    }
}

void frmTicket1024::ImprimirTicketTeclado()
{
    if (Estado() != EstadoTicket::Cerrado) {
        Mensaje(QStringLiteral("Solo se pueden imprimir tickets cerrados."), Botones::Aceptar, Icono::Informacion,
                windowTitle());
        return;
    }
    ImprimirDocumentoTicket(FormatoTicket, ConvertirTextoALong(bdCampo[0]->text()));
}

void frmTicket1024::bdCampo_LostFocus(int i)
{
    if (!bdCampo.count(i) || !PantallaCargada)
        return;
    QLineEdit* e = bdCampo[i];
    const int claseImporte = etiNombre[1]->text() == NombreMonedaSecundaria ? 1 : 2;
    auto formatear = [e](int clase) {
        if (!e->text().isEmpty())
            e->setText(FormatearValor(ConvertirTextoASingle(e->text()), clase));
    };
    auto numeroDe = [](const QString& t) { return ConvertirTextoASingle(t); };
    // A discount or tip that is no figure within its bound (a rate from 0
    // to 100, an amount) is said, and the field takes back what it held.
    if (i >= 20 && i <= 23
        && !ValidarCampoCifra(e, i == 20 || i == 22 ? ClaseCifra::Porcentaje : ClaseCifra::Importe, textoAlEntrar_))
        return;
    switch (i) {
    case 0:
        PasoLectura([&] {
            const QString n = e->text().trimmed();
            if (n.isEmpty() || !ExisteClave(Palabras.TablaCabecera, n.toLongLong()))
                return;
            // Only a ticket of this till's browse set is shown; one of another
            // till leaves the screen as it was.
            if (ConjuntoTickets.Buscar(n.toLongLong())) {
                CreandoTicket = false;
                MostrarTicket();
            }
        });
        break;
    case 20:
    case 22:
        PasoPantalla("porcentaje", [&] { formatear(4); });
        PasoPantalla("totales", [&] { CalcularTotalesTicket(); });
        break;
    case 21:
        PasoPantalla("importe del descuento", [&] { formatear(claseImporte); });
        PasoPantalla("porcentaje del descuento", [&] {
            const auto p = PorcentajeDeImporte(numeroDe(e->text()),
                                               numeroDe(etiImportes[1]->text()) - numeroDe(etiImportes[2]->text()));
            if (p)
                bdCampo[20]->setText(FormatearValor(*p, 4));
        });
        PasoPantalla("totales", [&] { CalcularTotalesTicket(); });
        break;
    case 23:
        PasoPantalla("importe de la propina", [&] { formatear(claseImporte); });
        PasoPantalla("porcentaje de la propina", [&] {
            const auto p = PorcentajeDeImporte(numeroDe(e->text()), numeroDe(etiImportes[5]->text())
                                                                        + numeroDe(etiImportes[6]->text())
                                                                        + numeroDe(etiImportes[7]->text()));
            if (p)
                bdCampo[22]->setText(FormatearValor(*p, 4));
        });
        PasoPantalla("totales", [&] { CalcularTotalesTicket(); });
        break;
    default:
        break;
    }
}

} // namespace brv

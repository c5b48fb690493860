// The ticket screen's refund and the taking in of another ticket: the
// window side. The rules live in pos/AbonarTicket and pos/IncluirTicket;
// this file shows the messages, moves the grid's highlight and hands a
// ticket taken in to the save of the ticket on screen.

#include "pos/ventanas/frmTicket1024.h"

#include "compliance/v10.h"
#include "core/Dialogos.h"
#include "core/ModEmpresa.h"
#include "core/ModGlobales.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "pos/AbonarTicket.h"
#include "pos/LineasTicket.h"
#include "ui/frmBuscar.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

#include <algorithm>

namespace brv {

namespace {

// The ticket headers of every till that are not invoiced, as the search
// dialog lists them for taking one in.
QString elegirIncluirConDialogo(frmTicket1024& v)
{
    frmBuscar dialogo(&v);
    dialogo.tabla = v.Palabras.TablaCabecera;
    dialogo.Campo1 = QStringLiteral("Numero");
    dialogo.Campo2 = QStringLiteral("Fecha");
    dialogo.Actualiza = true;
    dialogo.modelo = 101;
    dialogo.exec();
    return dialogo.Eleccion ? dialogo.Resultado1 : QString();
}

void irAUltimaLineaAbonar(frmTicket1024& v)
{
    v.gridArticulos->setCurrentIndex(v.modeloLineas->index(v.modeloLineas->Rows() - 2, ColArticulo));
}

qint64 numeroEnPantallaAbonar(const frmTicket1024& v) { return v.bdCampo.at(0)->text().trimmed().toLongLong(); }

} // namespace

void frmTicket1024::AbonarTicket()
{
    if (Estado() == EstadoTicket::Cerrado) {
        Mensaje(QStringLiteral("Imposible hacer abono a un ticket cerrado."), Botones::Aceptar, Icono::Informacion,
                windowTitle());
        gridArticulos->setFocus();
        return;
    }
    try {
        dao::Database& bd = AbrirBaseDatosEmpresaAbierta();
        const qint64 numero = numeroEnPantallaAbonar(*this);
        // An issued ticket is never changed: it is refunded by a new ticket.
        if (!CreandoTicket && numero != 0 && serieDocumento(bd, qint32(numero), NombreDocumento)) {
            Mensaje(QStringLiteral("Este documento ya ha sido emitido, no se puede alterar"), Botones::Aceptar,
                    Icono::Ninguno);
            gridArticulos->setFocus();
            return;
        }
        if (modeloLineas->Rows() > 1) {
            const QModelIndex actual = gridArticulos->currentIndex();
            const AbonoLineasTicket abono =
                AbonarLineasTicket(*modeloLineas, ExtraerCodigo(comEmpleado->currentText()), qint32(numero));
            AplicarAbonoLineas(bd, *modeloLineas, abono);
            if (!abono.cantidades.empty())
                empezarCambio();
            gridArticulos->setCurrentIndex(actual);
        }
        QApplication::processEvents();
        CalcularTotalesTicket();
        QApplication::processEvents();
    } catch (const std::exception& e) {
        MostrarError(e);
    }
    gridArticulos->setFocus();
}

void frmTicket1024::IncluirTicket()
{
    PrimeraVez = false;
    const QString elegido = (ElegirTicketIncluir ? ElegirTicketIncluir(*this) : elegirIncluirConDialogo(*this)).trimmed();
    if (elegido.isEmpty()) {
        irAUltimaLineaAbonar(*this);
        gridArticulos->setFocus();
        return;
    }
    const qint64 numero = elegido.toLongLong();
    try {
        LecturaIncluir lectura = LeerTicketAIncluir(AbrirBaseDatosEmpresaAbierta(), numero, numeroEnPantallaAbonar(*this));
        if (lectura.permitido()
            && std::any_of(TicketsIncluidos.begin(), TicketsIncluidos.end(),
                           [&](const TicketAIncluir& t) { return t.Numero == numero; }))
            lectura.rechazo = RechazoIncluir::YaIncluido;
        if (!lectura.permitido()) {
            Mensaje(TextoRechazoIncluir(lectura.rechazo), Botones::Aceptar, Icono::Informacion, windowTitle());
            irAUltimaLineaAbonar(*this);
            gridArticulos->setFocus();
            return;
        }
        for (const LineaIncluida& linea : lectura.ticket.Lineas) {
            irAUltimaLineaAbonar(*this);
            nuevo_articulo(true);
            const int fila = gridArticulos->currentIndex().row() + 1;
            CopiarLineaIncluida(*modeloLineas, fila, linea, MonedaPrincipal);
            gridArticulos->setCurrentIndex(modeloLineas->index(fila - 1, ColArticulo));
        }
        if (!lectura.ticket.Lineas.empty()) {
            CalcularTotalesTicket();
            empezarCambio();
            lectura.ticket.Camarero = ExtraerCodigo(comEmpleado->currentText());
            // Lines replaced on screen (another ticket shown, a new one
            // opened) take the tickets taken in away with them.
            disconnect(vigiaIncluidos_);
            vigiaIncluidos_ = connect(modeloLineas, &QAbstractItemModel::modelReset, this, [this] {
                TicketsIncluidos.clear();
                disconnect(vigiaIncluidos_);
            });
            TicketsIncluidos.push_back(std::move(lectura.ticket));
        }
    } catch (const std::exception& e) {
        MostrarError(e);
        gridArticulos->setFocus();
        return;
    }
    irAUltimaLineaAbonar(*this);
    gridArticulos->setFocus();
    TerminarTicket();
}

} // namespace brv

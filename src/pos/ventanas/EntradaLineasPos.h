#pragma once
// The line entry of the ticket screen: sets up the line and tax-bases grids,
// shows the ticket's totals worked out by the line model, opens and removes
// lines, and enters articles by code (one entry at a time).

#include "core/Dialogos.h"
#include "pos/ventanas/ColaboradoresTicket.h"

#include <QString>

namespace brv {

class EntradaLineasPos : public EntradaLineasTicket {
public:
    void PrepararRejillasTicket(frmTicket1024& pantalla) override;
    void CalcularTotalesTicket(frmTicket1024& pantalla) override;
    void nuevo_articulo(frmTicket1024& pantalla, bool aunCerrado) override;
    void eliminar_articulo(frmTicket1024& pantalla, qint32 fila) override;
    void AgregarArticuloTicket(frmTicket1024& pantalla, const QString& codigo) override;
    void busca_stock(frmTicket1024& pantalla, const QString& cantidad) override;

    // Fills the current line with the article of `codigo`, or adds to an
    // earlier line of the same article; the totals are the caller's. Acts
    // only while the screen's EdicionConfirmada is set.
    void CargarArticuloEnLinea(frmTicket1024& pantalla, const QString& codigo);
    // The finish button follows whether the ticket holds a line.
    void ActualizarBotonTerminar(frmTicket1024& pantalla);

private:
    // Empties line `fila` of an article that was not entered and says why.
    void vaciarLineaRechazada(frmTicket1024& pantalla, int fila, const QString& motivo, Icono icono);

    bool ocupada_ = false; // an entry is under way: a second one waits for none
};

} // namespace brv

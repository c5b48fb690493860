#pragma once
// The zones window: each sales zone of the company (a code of at most two
// digits, a name and notes), the list of every zone, the customers whose
// record names the zone shown, and the zone's statistics and monthly
// accumulations over the open company or every company file. Zone 0 is
// never deleted; deleting a zone that customers name warns how many do, and
// they keep its code.
//
// The record-window base (ui/VentanaFichero.h) runs the record commands;
// the zone's own routines map onto its hooks: MostrarRegistro (also named
// lee_registro) is the base's lee_registro with leerExtra for the notes,
// HabilitarControlesFicha and DeshabilitarControlesFicha (habilita_controles,
// deshabilita_controles) are its enabling with habilitarExtra, limpia_todo
// runs limpiarExtra, EscribirRegistro is its save with escribirExtra,
// GuardarRegistro, CancelarEdicion, AnadirRegistro, EliminarRegistro,
// ActualizarTabla, BuscarRegistro and DuplicarRegistro are guarda_registro,
// cancela_registro, nuevo_registro, elimina_registro, actualiza_tabla,
// busca_registro and duplica_registro, PreguntarGuardarCambios is
// comprueba_cambios. The statistics and accumulations tabs are the shared
// history tabs (ui/PestanasHistorial.h) on the zone's description
// (masters/HistorialZonas.h): CabecerasEstadisticasZona,
// ActivarFechasEstadisticasZona, ImprimirEstadisticasZona,
// PrepararAcumuladosZona and LimpiarAcumuladosZona are that class's set-up,
// ActivarFechasEstadisticas, ImprimirEstadisticas and LimpiarAcumulados, and
// its CalcularEstadisticas and CalcularAcumulados run the zone's readers.

#include "ui/VentanaFichero.h"

class QPlainTextEdit;
class QTableView;
class QToolBar;

namespace brv {

class PestanaPersonas;
class PestanasHistorial;

class frmZonas : public VentanaFichero {
    Q_OBJECT

public:
    explicit frmZonas(QWidget* padre = nullptr);
    ~frmZonas() override;

    QPlainTextEdit* Observaciones = nullptr; // bdCampo(3), the last field ("ULTIMO")
    // The customers tab.
    QToolBar* toolClientes = nullptr;
    QTableView* lvClientes = nullptr;
    // The statistics and accumulations tabs.
    PestanasHistorial* historial = nullptr;

    void CabecerasClientesZona();
    void LimpiarClientesZona();
    // F5: the customers of the zone shown, in code order.
    void CargarClientesZona();
    // F6, a double click: the chosen customer in the customer window, under C51.
    void AbrirClienteZona();
    // F8 every row, F9 the selected ones.
    void ImprimirClientesZona(bool soloSeleccion);
    // A tab chosen: the focus on the notes or on the tab's list.
    void tabFichero_Click(int pestana);

protected:
    void crearControles() override;
    void leerExtra(const dao::Recordset& rs) override;
    void limpiarExtra() override;
    void habilitarExtra(bool activo) override;
    void escribirExtra(dao::Recordset& rs) override;
    QString avisoEliminar(const QVariant& clave) override;
    void despuesDeLeer() override;
    bool teclaExtra(QKeyEvent* evento) override;

private:
    PestanaPersonas* clientes_ = nullptr;
};

// The window's description: table, fields, list, words and rights.
DescripcionFichero DescripcionZonas();

} // namespace brv

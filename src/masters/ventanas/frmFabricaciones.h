#pragma once
// The manufacturing window: each record states that a quantity of a
// composite article was made on a date. Storing a record moves the stock
// (the composite gains, its components lose), changing it gives back what
// the stored record moved before moving again, and deleting it gives back
// what it moved; the record and every stock it moves are written in one
// transaction, so a failure leaves all of them as they were.

#include "masters/modFabricaciones.h"
#include "ui/VentanaFichero.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace brv {

class frmFabricaciones : public VentanaFichero {
    Q_OBJECT

public:
    explicit frmFabricaciones(QWidget* padre = nullptr);
    ~frmFabricaciones() override;

    QPlainTextEdit* Observaciones = nullptr; // bdCampo(4), the last field
    QLabel* etiNombre2 = nullptr;            // the description of the article of bdCampo(2)
    QPushButton* btnBuscar2 = nullptr;       // the search of composite articles (F4)

    // The search of composite articles for bdCampo(2).
    void BuscarCompuesto();
    // The move of the last record stored (what the user was told).
    const MovimientoFabricacion& ultimoMovimiento() const { return movimiento_; }

protected:
    void crearControles() override;
    void leerExtra(const dao::Recordset& rs) override;
    void limpiarExtra() override;
    void habilitarExtra(bool activo) override;
    void valoresPorDefecto() override;
    bool comprobarAntesDeGuardar() override;
    void antesDeEscribir(dao::Database& bd) override;
    void escribirExtra(dao::Recordset& rs) override;
    void despuesDeEscribir(dao::Database& bd, const QVariant& clave) override;
    void despuesDeGuardar() override;
    void antesDeEliminar(dao::Database& bd, const QVariant& clave) override;
    bool teclaExtra(QKeyEvent* evento) override;
    bool tienePermiso(const QString& codigo) override;

private:
    MovimientoFabricacion movimiento_;
    bool movioAlGuardar_ = false;
    void mostrarArticulo();
    double cantidadTecleada() const;
};

// The window's description: table, fields, words.
DescripcionFichero DescripcionFabricaciones();

} // namespace brv

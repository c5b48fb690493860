#pragma once
// The window of the legal invoice series: code, description, the document
// kind it numbers and whether it is that kind's default. Saving a series
// marked default leaves it the only default of its kind. A series that
// issued documents carry, or that is the default of its kind, cannot be
// deleted.

#include "ui/VentanaFichero.h"

class QCheckBox;
class QComboBox;

namespace brv {

class frmSerieFacturas : public VentanaFichero {
    Q_OBJECT

public:
    explicit frmSerieFacturas(QWidget* padre = nullptr);

    QComboBox* CmbDocumento = nullptr;
    QCheckBox* chkPredeterminada = nullptr;

protected:
    void crearControles() override;
    void leerExtra(const dao::Recordset& rs) override;
    void habilitarExtra(bool activo) override;
    void valoresPorDefecto() override;
    bool comprobarAntesDeGuardar() override;
    void antesDeEscribir(dao::Database& bd) override;
    void escribirExtra(dao::Recordset& rs) override;
    QString motivoNoEliminar(const QVariant& clave) override;
};

// The window's description: table, fields, list, words and rights.
DescripcionFichero DescripcionSerieFacturas();

} // namespace brv

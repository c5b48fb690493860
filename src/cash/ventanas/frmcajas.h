#pragma once
// The till window: one till at a time (code, name, opening balance,
// location, notes), the list of every till, and the three figure tabs
// (statistics, monthly accumulations, documents) that are emptied whenever
// another till is shown. Till 0 is never deleted; deleting a till that
// documents still carry warns how many do.

#include "cash/ventanas/VentanaFicheroCaja.h"

#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QTableWidget;

namespace brv {

class frmcajas : public VentanaFicheroCaja {
    Q_OBJECT

public:
    explicit frmcajas(QWidget* padre = nullptr);

    QLabel* etiEuro4 = nullptr; // the opening balance in the other currency
    QLabel* picMoneda4 = nullptr; // and that currency's name
    QTableWidget* lvEstadisticas = nullptr;
    QTableWidget* lvAcumulados = nullptr;
    QTableWidget* lvDocumentos = nullptr;
    QComboBox* comTipDocumentos = nullptr;
    std::array<QDateEdit*, 4> DTPicker1{}; // 0 and 1 the documents' period, 2 and 3 the statistics'
    std::array<QCheckBox*, 2> chkFecha{};
    std::array<QCheckBox*, 3> chkIncluir{};

    void LimpiarEstadisticasCaja();
    void LimpiarAcumuladosCaja();
    void LimpiarDocumentosCaja();

protected:
    void crearControles() override;
    void leerExtra(const dao::Recordset& rs) override;
    void limpiarExtra() override;
    void habilitarExtra(bool activo) override;
    void escribirExtra(dao::Recordset& rs) override;
    QString avisoEliminar(const QVariant& clave) override;
    void despuesDeLeer() override;
    bool teclaExtra(QKeyEvent* evento) override;
    void campoAbandonado(int indice) override;
    void despuesDeGuardarConIntro() override;

private:
    void limpiarCifras();
    void mostrarOtraMoneda();
};

// The window's description: table, fields, list, words and rights.
DescripcionFichero DescripcionCajas();

} // namespace brv

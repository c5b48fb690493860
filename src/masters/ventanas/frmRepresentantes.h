#pragma once
// The sales agents window: each agent's record (contact and tax data, the
// commission percentage and what it applies to, the seniority date, the
// picture, the bank account and notes), with the code and the name above
// the pages and the list of every agent beside them. Agent 0 is never
// deleted; deleting an agent that customers, documents or payments carry
// warns how many do, and they all stay, still counting under the code. The
// history pages show the agent's figures, month by month, and the invoices,
// sales notes and commission payments behind them with the balance of
// commission earned less payments made.
//
// The record-window base does the record's show, save question and words:
// the show of the current record is its lee_registro (this window's own
// columns through the hook leerExtra), the save question its
// comprueba_cambios, the words its DescripcionFichero's.

#include "ui/VentanaFichero.h"

#include <QImage>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace brv {

class PestanasHistorial;

class frmRepresentantes : public VentanaFichero {
    Q_OBJECT

public:
    explicit frmRepresentantes(QWidget* padre = nullptr);
    ~frmRepresentantes() override;

    QComboBox* comAplicar = nullptr;         // "Total" or "Base Imponible"
    QPlainTextEdit* Observaciones = nullptr; // bdCampo(19)
    QLabel* ImagenRepresentante = nullptr;
    QPushButton* btnAbrir = nullptr;         // the picture of bdCampo(18): choose, open, remove
    QPushButton* btnEditar = nullptr;
    QPushButton* btnBorrar = nullptr;
    QPushButton* btnAnotaciones = nullptr;
    PestanasHistorial* historial = nullptr;  // statistics, accumulations and documents

    void btnAnotaciones_Click();
    void btnAbrir_Click();
    void btnEditar_Click();
    void btnBorrar_Click();
    // The picture named in bdCampo(18); false (after telling) when it cannot be loaded.
    bool CargarImagen();
    const QImage& imagen() const { return imagen_; }
    // What leaving a field does (completions and checks).
    void salirDeCampo(int indice);
    // The focus after a change of page.
    void tabFichero_Click(int pestana);

protected:
    void crearControles() override;
    void leerExtra(const dao::Recordset& rs) override;
    void limpiarExtra() override;
    void habilitarExtra(bool activo) override;
    void valoresPorDefecto() override;
    void escribirExtra(dao::Recordset& rs) override;
    QString avisoEliminar(const QVariant& clave) override;
    bool teclaExtra(QKeyEvent* evento) override;
    void despuesDeLeer() override;

private:
    QImage imagen_;
};

// The window's description: table, fields, list, words and rights.
DescripcionFichero DescripcionRepresentantes();

} // namespace brv

#pragma once
// "Importación de Datos de otras Empresas": the records of one master table
// of another company's file into the open company, by key, with the
// overwrite choice, the price-only option for articles and the summary
// count; and, in its lower frame, the carry-over of that company's unbilled
// delivery notes and pending receipts and payments. The runs themselves
// are company/modImportacionDatos.h; the window chooses, asks and reports.
// Shown modeless inside the main window.

#include <QWidget>

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace brv {

class frmImportacionDatos : public QWidget {
    Q_OBJECT

public:
    explicit frmImportacionDatos(QWidget* padre = nullptr);
    ~frmImportacionDatos() override;

    QGroupBox* Frame3 = nullptr; // "Empresa de origen"
    QGroupBox* Frame1 = nullptr; // "Datos a importar"
    QGroupBox* Frame2 = nullptr; // "Opciones"
    QGroupBox* Frame4 = nullptr; // the carry-over
    std::vector<QLineEdit*> bdCampo;     // 0 the source company's file
    std::vector<QLabel*> etiCampo;       // 0 "Fichero:", 1 the overwrite list's caption
    std::vector<QPushButton*> btnAbrir;  // 0 browses for the source file
    std::array<QLabel*, 4> etiNombre{};  // the source's code, name, legal name and year
    QComboBox* comFichero = nullptr;
    QComboBox* comSobreescribir = nullptr;
    QCheckBox* chkPrecios = nullptr;
    QCheckBox* chkResumen = nullptr;
    QProgressBar* pbTraspaso = nullptr;
    QPushButton* btnProcesar = nullptr;
    QPushButton* btnCerrar = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* cmdComenzar = nullptr;

    // Shows the source company named by bdCampo(0) in the four labels.
    void actualiza_emp_origen();
    void CargarListas();

    void btnAbrir_Click(int indice);
    void comFichero_Click();
    void btnProcesar_Click();
    void cmdComenzar_Click();
    void btnCerrar_Click();

    bool CargaCorrecta = false;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    // The source chosen, the destination open and not the source; false
    // (after saying why) otherwise.
    bool puedeEmpezar();
    void informar(const QString& texto);
    void terminarProceso();
};

} // namespace brv

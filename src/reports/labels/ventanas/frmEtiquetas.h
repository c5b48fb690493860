#pragma once
// The label window: which labels to print and how. One window serves seven
// modes, chosen by `tabla` before it is shown: address labels of customers,
// suppliers, employees or agents over a range of codes, article labels over
// a range of references, the labels of one purchase document's lines
// (`NombreDocumento` and `NumeroDocumento`), a single free label ("Solo"),
// and the norm 19 bank file of customer receipts ("Recibos de Clientes"),
// which prints nothing. The print run, the drawing and the sheet are the
// logic beside it (reports/labels).

#include "reports/labels/TiradaEtiquetas.h"

#include <QWidget>

#include <map>

class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace brv {

class VistaPreviaTeclado;

class frmEtiquetas : public QWidget {
    Q_OBJECT

public:
    explicit frmEtiquetas(QWidget* padre = nullptr);
    ~frmEtiquetas() override;

    // Inputs, set before the window is shown; the mode is fixed at its load.
    QString tabla;
    QString NombreDocumento;
    QString NumeroDocumento;

    // State.
    bool CargaCorrecta = false;
    qint16 CampoActual = 99;

    // Controls, by the indexes the window has always had.
    std::map<int, QLabel*> etiCampo;
    std::map<int, QLineEdit*> bdCampo;
    std::map<int, QLabel*> etiNombre;
    std::map<int, QPushButton*> btnBuscar;
    std::map<int, QPushButton*> btnAbrir;
    QWidget* UpDown1 = nullptr;
    QComboBox* comImpresora = nullptr;
    QPushButton* btnPropiedades = nullptr;
    QRadioButton* optModelo1 = nullptr;
    QRadioButton* optModelo2 = nullptr;
    QRadioButton* optModelo3 = nullptr;
    QRadioButton* optModelo4 = nullptr;
    QComboBox* comPVP2 = nullptr;
    QComboBox* comPVP3 = nullptr;
    QCheckBox* chkDual = nullptr;
    QCheckBox* chkDatosEnvio = nullptr;
    QComboBox* comEstado = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnOpciones = nullptr;
    QPushButton* btnTeclado = nullptr;
    QPushButton* btnSalir = nullptr;
    std::map<int, QTimer*> timerBuscar;
    // The band of the label models, shown in the article modes.
    QFrame* bandaModelos = nullptr;

    // The window's operations.
    void Form_Load();
    void configura_modo();
    void limpia_formulario();
    // What the print run reads of the window now.
    EntradaTirada entradaTirada() const;
    // Whether a print run is under way.
    bool imprimiendo() const { return imprimiendo_; }

    // Handlers.
    void btnImprimir_Click();
    void btnBuscar_Click(int indice);
    void btnAbrir_Click(int indice);
    void btnTeclado_Click();
    void btnOpciones_Click();
    void btnPropiedades_Click();
    void btnSalir_Click();
    void comImpresora_Change();
    void bdCampo_GotFocus(int indice);
    void bdCampo_LostFocus(int indice);
    void timerBuscar_Timer(int indice);
    void Form_Activate();

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void construir();
    void llenarImpresoras();
    // Whether the printer list shows the PDF printer.
    bool enArchivoPdf() const;
    bool teclaVentana(QKeyEvent* tecla);
    bool filtrarTecla(int indice, QKeyEvent* tecla);
    int indiceCampo(const QObject* objeto) const;
    void mostrarFila(int indice, bool visible);
    // Runs a print with the button disabled; a close asked meanwhile waits for its end.
    void imprimirTirada();

    QGridLayout* rejilla_ = nullptr;
    VistaPreviaTeclado* teclas_ = nullptr;
    bool cargaHecha_ = false;
    bool imprimiendo_ = false;
    bool cerrarAlTerminar_ = false;
    bool guardadoAlCerrar_ = false;
};

} // namespace brv

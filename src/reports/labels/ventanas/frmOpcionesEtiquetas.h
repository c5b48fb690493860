#pragma once
// "Opciones de Etiquetas": the label sheet of the settings section
// "Etiquetas" edited in six frames (page size, page margins, label size,
// label margins, the gaps between labels, and the font), each millimetre
// field with its spin buttons. "&Aceptar" stores every field as it stands
// and closes; "&Cancelar", Escape or the close box close without storing.

#include <QDialog>

#include <array>
#include <map>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace brv {

class frmOpcionesEtiquetas : public QDialog {
    Q_OBJECT

public:
    explicit frmOpcionesEtiquetas(QWidget* padre = nullptr);

    bool CargaCorrecta = false;

    std::array<QGroupBox*, 6> frameCampo{};
    std::array<QLineEdit*, 15> bdCampo{};
    std::map<int, QLabel*> etiCampo;
    std::array<QWidget*, 15> updownCampo{};
    QComboBox* comFuente = nullptr;
    QCheckBox* chkNegrita = nullptr;
    QCheckBox* chkCursiva = nullptr;
    QCheckBox* chkSubrayado = nullptr;
    QPushButton* btnAceptar = nullptr;
    QPushButton* btnCancelar = nullptr;
    QPushButton* btnTeclado = nullptr;

    void Form_Load();
    void carga_fuentes();
    void carga_opciones_etiquetas();
    void guarda_opciones_etiquetas();
    void cierra_opciones_etiquetas();

    void btnAceptar_Click();
    void btnCancelar_Click();
    void btnTeclado_Click();
    void updownCampo_Change(int indice, int paso);
    void bdCampo_LostFocus(int indice);

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    int indiceDe(const QObject* objeto) const;
    bool cargaHecha_ = false;
    int campoActual_ = -1;
};

} // namespace brv

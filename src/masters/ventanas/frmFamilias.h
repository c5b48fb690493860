#pragma once
// The families window: each family of articles (code, name, notes), the
// look of its touch button on the ticket screen (colours, font, centred
// caption, picture, whether it shows there at all), the list of every
// family, the articles whose family it is, and the family's statistics and
// monthly accumulations. Family 0 is never deleted; deleting a family that
// articles name warns how many do, and they keep its code.

#include "ui/VentanaFichero.h"

#include <QImage>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QToolBar;

namespace brv {

class ModeloHistorial;
class PestanasHistorial;

class frmFamilias : public VentanaFichero {
    Q_OBJECT

public:
    explicit frmFamilias(QWidget* padre = nullptr);
    ~frmFamilias() override;

    // The first tab: notes, the ticket-screen flags, the picture and the
    // frame of the button's look.
    QPlainTextEdit* Observaciones = nullptr; // bdCampo(3), the last field
    QCheckBox* chkNoMostrar = nullptr;
    QCheckBox* chkCombinados = nullptr;    // hidden: carried as the record holds it
    QCheckBox* chkSumarImportes = nullptr; // hidden likewise
    QGroupBox* Frame1 = nullptr;
    QCheckBox* chkDescripcionCentrada = nullptr;
    QLabel* etiColorFondo = nullptr; // swatches
    QLabel* etiColorTexto = nullptr;
    QPushButton* btnColorFondo = nullptr;
    QPushButton* btnColorTexto = nullptr;
    QComboBox* comFuente = nullptr;
    QCheckBox* chkNegrita = nullptr;
    QCheckBox* chkCursiva = nullptr;
    QCheckBox* chkSubrayado = nullptr;
    QComboBox* comColor = nullptr; // hidden colour-name list, never written
    QLabel* etiColor = nullptr;
    QPushButton* btnExaminar = nullptr;
    QPushButton* btnEditar = nullptr;
    QPushButton* btnBorrar = nullptr;
    QLabel* ImagenFamilia = nullptr; // the preview
    // The articles tab.
    QToolBar* toolArticulos = nullptr;
    QTableView* lvArticulos = nullptr;
    // The statistics and accumulations tabs.
    PestanasHistorial* historial = nullptr;

    // The look as it stands in the window (what a save writes).
    std::uint32_t colorFondo() const { return colorFondo_; }
    std::uint32_t colorTexto() const { return colorTexto_; }
    const QImage& imagen() const { return imagen_; }

    // The look commands.
    void btnColorFondo_Click();
    void btnColorTexto_Click();
    void btnExaminar_Click();
    void btnEditar_Click();
    void btnBorrar_Click();
    // Loads the preview from the name in bdCampo(2); false (after telling
    // the user) when it cannot be loaded: the preview keeps what it showed.
    bool CargarImagenFamilia();

    // The articles tab.
    void CargarArticulosFamilia();
    void VerArticuloFamilia();
    void ImprimirArticulosFamilia(bool soloSeleccion);

protected:
    void crearControles() override;
    void leerExtra(const dao::Recordset& rs) override;
    void limpiarExtra() override;
    void habilitarExtra(bool activo) override;
    void valoresPorDefecto() override;
    bool comprobarAntesDeGuardar() override;
    void escribirExtra(dao::Recordset& rs) override;
    QString avisoEliminar(const QVariant& clave) override;
    void despuesDeLeer() override;
    bool teclaExtra(QKeyEvent* evento) override;

private:
    std::uint32_t colorFondo_ = 0x8000000Fu;
    std::uint32_t colorTexto_ = 0;
    bool combinados_ = false, sumarImportes_ = false;
    QString imagenGuardada_; // the stored picture name of the record shown
    QImage imagen_;
    ModeloHistorial* modeloArticulos_ = nullptr;
    int rellenando_ = 0; // the look controls are being filled, not changed

    void elegirColor(std::uint32_t& color);
    void mostrarColores();
    // Shows the stored font name, added to the list when not installed.
    void mostrarFuente(const QString& guardada);
    void mostrarImagen();
    void cambioAspecto();
    void crearAspecto(QGridLayout* r, QWidget* p);
    void crearArticulos();
};

// The window's description: table, fields, list, words and rights.
DescripcionFichero DescripcionFamilias();

} // namespace brv

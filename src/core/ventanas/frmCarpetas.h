#pragma once
// The folder picker: a drive list and a folder tree, opened at `carpeta`.
// After a modal close the caller reads `Eleccion` and `Resultado`.

#include <QDialog>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace brv {

class frmCarpetas : public QDialog {
    Q_OBJECT
public:
    explicit frmCarpetas(QWidget* padre = nullptr);

    QString carpeta;    // in: the folder to start from
    QString Resultado;  // out: the chosen folder, "" when none
    bool Eleccion = false;

    // The folder the tree is open at ("" when none).
    QString Path() const;
    // Opens the tree at a folder (and its drive).
    void AbrirEn(const QString& ruta);

    QLabel* etiCampo;
    QComboBox* driveCarpetas;
    QTreeView* dirCarpetas;
    QPushButton* btnAceptar;
    QPushButton* btnCancelar;

public slots:
    void on_btnAceptar_clicked();
    void on_btnCancelar_clicked();
    void on_driveCarpetas_activated(int indice);

protected:
    void showEvent(QShowEvent* evento) override;

private:
    // Selects the folder the tree is opened at and scrolls it into view;
    // again as the folders above it load, since each load moves it, until
    // the user picks in the tree.
    void mostrarCarpetaAbierta();
    void on_modelo_directoryLoaded(const QString& ruta);

    QFileSystemModel* modelo_;
    bool activada_ = false;
    QString abiertaEn_; // the folder AbrirEn opened, until the user picks another
};

// Opens the picker at the field's folder and writes the chosen folder back
// into the field, which then takes the focus. Cancelling or the close box
// leaves the field as it was.
void ElegirCarpeta(QLineEdit* campo);

} // namespace brv

#pragma once
// "Copias de Seguridad": the open company's database into the ZIP archive
// named by its file (01.MDB into 01.ZIP) in a chosen folder or in the cloud
// folder (Opciones\DirectorioNube), and its restore from such an archive.
// A modal dialog; both folder fields start at Gestion\CarpetaSeguridad (the
// data folder's "COPIAS" when it is empty) and store it when left.

#include <QDialog>

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolBar;

namespace brv {

class frmCopiaSeguridad : public QDialog {
    Q_OBJECT

public:
    explicit frmCopiaSeguridad(QWidget* padre = nullptr);
    ~frmCopiaSeguridad() override;

    QToolBar* toolFichero = nullptr;
    QTabWidget* tabFichero = nullptr;
    std::vector<QLabel*> etiCampo;   // 0 "Fichero:", 24 "Nombre Empresa:", 1 and 2 the folders' captions
    std::vector<QLabel*> etiNombre;  // 0 the company file, 1 the company name
    std::vector<QLineEdit*> bdCampo; // 0 destination folder, 1 source folder
    std::vector<QPushButton*> btnAbrir; // the folder choosers of bdCampo 0 and 1
    QPushButton* btnZip = nullptr;
    QPushButton* cmdNube = nullptr;
    QPushButton* btnUnZip = nullptr;

    void btnAbrir_Click(int indice);
    void btnZip_Click();
    void cmdNube_Click();
    void btnUnZip_Click();

    // The folder both fields show when the window opens with no folder stored.
    static QString CarpetaPorDefecto();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void hacerCopia(const QString& archivo);
    bool destinoIndicado();
};

} // namespace brv

#pragma once
// The stations window: each chair or cabin of the business (code, name,
// location, salon, notes and the two pictures the floor plan shows, free
// and busy), the list of every station in code or name order, and the
// station's history tabs (statistics, monthly accumulations, tickets).
// Station 0 is never deleted; deleting a station that tickets carry warns
// how many do, and those tickets keep counting for its code.

#include "ui/VentanaFichero.h"

#include <QImage>

#include <array>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace brv {

class PestanasHistorial;

class frmPuestos : public VentanaFichero {
    Q_OBJECT

public:
    explicit frmPuestos(QWidget* padre = nullptr);
    ~frmPuestos() override;

    QPlainTextEdit* Observaciones = nullptr; // bdCampo(3), the last field
    QLabel* etiNombre7 = nullptr;            // the salon's name
    QPushButton* btnBuscar7 = nullptr;
    QLabel* ImagenPuesto = nullptr;          // the free picture (path in bdCampo(5))
    QLabel* ImagenPuestoOcupado = nullptr;   // the busy picture (path in bdCampo(4))
    // Picture buttons of the paths 4 (busy) and 5 (free): choose, open, remove.
    std::array<QPushButton*, 2> btnAbrir{}, btnEditar{}, btnBorrar{}; // [0] index 4, [1] index 5
    PestanasHistorial* historial = nullptr;

    // The picture of a path field (4 or 5) loaded from its path; false when
    // it could not be loaded (the picture shown before stays).
    bool CargarImagen(int indice);
    void btnAbrir_Click(int indice);
    void btnEditar_Click(int indice);
    void btnBorrar_Click(int indice);
    // The salon field: its name, or the offer to create a salon that does not exist.
    void ComprobarSalon();
    const QImage& imagen(int indice) const { return indice == 4 ? ocupado_ : libre_; }

protected:
    void crearControles() override;
    void leerExtra(const dao::Recordset& rs) override;
    void limpiarExtra() override;
    void habilitarExtra(bool activo) override;
    void escribirExtra(dao::Recordset& rs) override;
    QString avisoEliminar(const QVariant& clave) override;
    void despuesDeLeer() override;
    bool teclaExtra(QKeyEvent* evento) override;

private:
    QImage libre_, ocupado_;
    QLabel* etiquetaImagen(int indice) const { return indice == 4 ? ImagenPuestoOcupado : ImagenPuesto; }
    void mostrarImagen(int indice);
};

// The window's description: table, fields, list, words and rights.
DescripcionFichero DescripcionPuestos();

} // namespace brv

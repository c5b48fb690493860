#pragma once
// A tab of a record window that lists, on request, the customers or the
// suppliers whose record names the shown record's code (the payment
// method's customers, a zone's customers), with its small toolbar: fill the
// list again (F5), open the chosen row's record in its own window (F6, a
// double click), print every row (F8) or the chosen ones (F9). The list is
// emptied whenever the window shows another record and filled only when
// asked; it arrives in code order, and a header click sorts it.

#include <QObject>
#include <QString>

#include <functional>

class QGridLayout;
class QKeyEvent;
class QTableView;
class QToolBar;

namespace brv {

class ModeloHistorial;

class PestanaPersonas : public QObject {
public:
    struct Descripcion {
        QString tabla;           // "Clientes" or "Proveedores"
        QString campo;           // the column that names the record: "Forma de Pago"
        QString ventana;         // the window that opens a row: "frmClientes"
        QString permiso;         // the right to open it: "C51"
        QString tituloImpresion; // the printed title's start: "Clientes de la Forma de Pago: "
        const char* nombreLista; // "lvClientes"
        const char* nombreBarra; // "toolClientes"
    };
    // The shown record's code and name, and whether a stored record is
    // shown (a new one has nobody yet).
    struct Registro {
        std::function<QString()> codigo;
        std::function<QString()> nombre;
        std::function<bool()> mostrado;
    };

    PestanaPersonas(Descripcion d, Registro r, QObject* padre);

    // Builds the toolbar and the list at the top of the grid.
    void crear(QGridLayout* rejilla);
    QToolBar* barra = nullptr;
    QTableView* lista = nullptr;

    // The columns, without rows.
    void Cabeceras();
    void Limpiar();
    // Fills the list; a read that fails is told and leaves it empty. The
    // focus goes to the list, empty or not.
    void Cargar();
    // Opens the chosen row in its window, under the right; nothing for an
    // empty list.
    void Abrir();
    void Imprimir(bool soloSeleccion);
    // F5, F6, F8 and F9 without modifiers; true when the key was used.
    bool tecla(QKeyEvent* evento);
    void habilitar(bool activo);

private:
    Descripcion d_;
    Registro r_;
    ModeloHistorial* modelo_ = nullptr;
};

} // namespace brv

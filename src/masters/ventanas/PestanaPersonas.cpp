/*
 * Lists the people whose record carries the shown record's code and opens or prints them. crear()
 * must run first, because the other methods use the toolbar, model and list it makes. The toolbar,
 * the double click and tecla() all end in Cargar, Abrir or Imprimir. The record is read through
 * the functions in r_ at each call, so the tab keeps no copy of the code, and the rows live in
 * modelo_.
 */
#include "masters/ventanas/PestanaPersonas.h"

#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/ModUsuarios.h"
#include "core/RegistroVentanas.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/ControlesComunes.h"
#include "masters/PersonasDeCodigo.h"
#include "ui/ModeloHistorial.h"
#include "ui/PestanasHistorial.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <QToolBar>

namespace brv {

PestanaPersonas::PestanaPersonas(Descripcion d, Registro r, QObject* padre)
    : QObject(padre), d_(std::move(d)), r_(std::move(r))
{
}

void PestanaPersonas::crear(QGridLayout* rejilla)
{
    QWidget* p = rejilla->parentWidget();
    barra = CrearBarraHistorial(p, d_.nombreBarra,
                                {{"actualizar", "Actualizar", "Actualizar (F5)"},
                                 {"ver", "Ver", "Ver Documento (F6)"},
                                 {"imprimir", "Imprimir", "Imprimir  (F8)"},
                                 {"imprimir seleccion", "Selección", "Imprimir Selección (F9)"}},
                                [this](const QString& clave) {
                                    if (clave == QLatin1String("actualizar"))
                                        Cargar();
                                    else if (clave == QLatin1String("ver"))
                                        Abrir();
                                    else if (clave == QLatin1String("imprimir"))
                                        Imprimir(false);
                                    else if (clave == QLatin1String("imprimir seleccion"))
                                        Imprimir(true);
                                });
    rejilla->addWidget(barra, 0, 0, 1, 2);
    modelo_ = new ModeloHistorial(this);
    lista = CrearListaHistorial(p, d_.nombreLista, modelo_, true);
    Cabeceras();
    rejilla->addWidget(lista, 1, 0, 1, 2);
    rejilla->setRowStretch(1, 100);
    connect(lista, &QTableView::doubleClicked, this, [this] { Abrir(); });
}

void PestanaPersonas::Cabeceras()
{
    QStringList titulos;
    for (const ColumnaPersona& c : kColumnasPersonas)
        titulos << QString::fromUtf8(c.titulo);
    // The codes sort as numbers.
    std::vector<bool> numericas(kColumnasPersonas.size(), false);
    // Column 0 holds the code; compared as text, "10" would come before "9".
    numericas[0] = true;
    modelo_->fijarColumnas(titulos, std::vector<bool>(kColumnasPersonas.size(), false), numericas);
    // The given widths, never narrower than the column's header.
    for (size_t i = 0; i < kColumnasPersonas.size(); ++i)
        lista->setColumnWidth(int(i), std::max(TwipsAPixeles(kColumnasPersonas[i].anchoTwips),
                                               lista->horizontalHeader()->sectionSizeHint(int(i))));
    // The rows come in code order: the code's header carries the ascending mark.
    modelo_->ordenadaPor(0, Qt::AscendingOrder);
    lista->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
}

void PestanaPersonas::Limpiar()
{
    modelo_->vaciar();
}

// Without a stored record or a code no query is made, and the empty vector still goes through
// fijarFilas, so the old rows disappear in that case too.
void PestanaPersonas::Cargar()
{
    // The rows shown before go when the new ones are set (or when the read fails).
    std::vector<ModeloHistorial::Fila> filas;
    const QString codigo = r_.codigo();
    if (r_.mostrado() && !codigo.isEmpty()) {
        try {
            RecorrerPersonasDeCodigo(BaseDatosEmpresaAbierta, d_.tabla, d_.campo, ConvertirTextoALong(codigo),
                                     [&filas](PersonaDeCodigo&& p) {
                                         // The third member is the row's place in the reading
                                         // order: size() is taken before the row is added, so the
                                         // first gets 0 and the second 1.
                                         filas.push_back({std::move(p.textos), {}, int(filas.size())});
                                     });
        } catch (const std::exception& e) {
            // Nothing of a failed read is shown.
            filas.clear();
            // Emptied before the message, so the old rows are not behind it while the user reads.
            Limpiar();
            MostrarError(e);
        }
    }
    modelo_->fijarFilas(std::move(filas));
    // A header click may have left another column marked; the new rows come by code, so model and
    // header are both set back to column 0.
    modelo_->ordenadaPor(0, Qt::AscendingOrder);
    lista->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    lista->setFocus();
}

// The right is checked before the list, so a user without it gets the refusal even when there are
// no rows. Without a chosen row nothing opens.
void PestanaPersonas::Abrir()
{
    if (!ComprobarPermiso(UsuarioActual, d_.permiso)) {
        Mensaje(TextoSinPermiso(UsuarioActual), Botones::Aceptar, Icono::Critico);
        return;
    }
    if (modelo_->rowCount() == 0)
        return;
    const int fila = FilaElegidaHistorial(lista);
    if (fila < 0)
        return;
    // The first text of the row is the code, which is what the window opener receives.
    AbrirFichaRegistro(d_.ventana, modelo_->fila(fila).textos.value(0));
}

// The title is built at printing time from the code and name then shown.
void PestanaPersonas::Imprimir(bool soloSeleccion)
{
    ImprimirListaHistorial(lista, TituloPersonasDeCodigo(d_.tituloImpresion, r_.codigo(), r_.nombre()), soloSeleccion);
}

bool PestanaPersonas::tecla(QKeyEvent* evento)
{
    // Keypad keys carry KeypadModifier, which is ignored here; Shift, Ctrl or Alt with a function
    // key leaves the event to the caller.
    if (evento->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (evento->key()) {
    case Qt::Key_F5: Cargar(); return true;
    case Qt::Key_F6: Abrir(); return true;
    case Qt::Key_F8: Imprimir(false); return true;
    case Qt::Key_F9: Imprimir(true); return true;
    default: return false;
    }
}

void PestanaPersonas::habilitar(bool activo)
{
    barra->setEnabled(activo);
    lista->setEnabled(activo);
}

} // namespace brv

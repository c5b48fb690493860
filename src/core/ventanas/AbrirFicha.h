#pragma once
// The widget side of the record opener: registering a record window under
// its name, the search opener that fills a code and a name control, and the
// quick-add offer of a code field.

#include "core/ModClaves.h" // kNoExiste, the mark of a missing code
#include "core/RegistroVentanas.h"
#include "platform/dao/Dao.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace brv {

// Where modeless record windows are shown (the main window's MDI area);
// without one they show as top-level windows.
void FijarContenedorFichas(std::function<void(QWidget*)> mostrar);
void MostrarFichaNoModal(QWidget* ventana);

// Shows a window modally and returns once it has been hidden or closed: a
// dialog through its own exec, any other window application-modal.
void EsperarVentanaModal(QWidget* ventana);

// Registers window class V under `nombre`, in one line at start-up
// (RegistrarFicha<frmArticulos>("frmArticulos")). Each opening creates a new
// V, hands it the inputs it has members for (CodigoBusqueda,
// NombreDocumento, AltaRapida, tabla, modelo, HelpContextID, CajaActual,
// tabla2, ficheropersonalizado, tipo, clase, CompraVenta, DestinatarioInicio,
// NumeroDocumento),
// and shows it: modally when the opener asks (reading back its Entrada),
// as a free window when it asks for one, else inside the main window.
template <class V>
void RegistrarFicha(const QString& nombre)
{
    RegistrarVentana(nombre, [](const AperturaVentana& datos) {
        auto* v = new V;
        if constexpr (requires { v->CodigoBusqueda = QString(); })
            v->CodigoBusqueda = datos.CodigoBusqueda;
        if constexpr (requires { v->NombreDocumento = QString(); })
            if (!datos.NombreDocumento.isEmpty())
                v->NombreDocumento = datos.NombreDocumento;
        if constexpr (requires { v->AltaRapida = QString(); })
            v->AltaRapida = datos.AltaRapida;
        if constexpr (requires { v->tabla = QString(); })
            if (!datos.tabla.isEmpty())
                v->tabla = datos.tabla;
        // A whole-number model only (a member that is a pointer named alike is not one).
        if constexpr (requires(int m) { v->modelo = m; })
            if (datos.modelo != 0)
                v->modelo = datos.modelo;
        if constexpr (requires { v->HelpContextID = 0; })
            if (datos.HelpContextID != 0)
                v->HelpContextID = datos.HelpContextID;
        if constexpr (requires { v->CajaActual = 0; })
            v->CajaActual = datos.CajaActual;
        if constexpr (requires { v->tabla2 = QString(); })
            if (!datos.tabla2.isEmpty())
                v->tabla2 = datos.tabla2;
        if constexpr (requires { v->ficheropersonalizado = QString(); })
            if (!datos.ficheropersonalizado.isEmpty())
                v->ficheropersonalizado = datos.ficheropersonalizado;
        if constexpr (requires { v->tipo = QString(); })
            if (!datos.tipo.isEmpty())
                v->tipo = datos.tipo;
        if constexpr (requires { v->clase = QString(); })
            if (!datos.clase.isEmpty())
                v->clase = datos.clase;
        if constexpr (requires { v->CompraVenta = QString(); })
            if (!datos.CompraVenta.isEmpty())
                v->CompraVenta = datos.CompraVenta;
        if constexpr (requires { v->modelo = QString(); })
            if (!datos.modeloTexto.isEmpty())
                v->modelo = datos.modeloTexto;
        if constexpr (requires { v->DestinatarioInicio = QString(); })
            v->DestinatarioInicio = datos.DestinatarioInicio;
        if constexpr (requires { v->NumeroDocumento = QString(); })
            if (!datos.NumeroDocumento.isEmpty())
                v->NumeroDocumento = datos.NumeroDocumento;
        if (datos.modal) {
            const QPointer<QWidget> viva = v;
            EsperarVentanaModal(v);
            if (!viva)
                return; // the window deleted itself on closing
            if constexpr (requires { bool(v->Entrada); })
                if (datos.Entrada)
                    *datos.Entrada = bool(v->Entrada);
            delete v;
            return;
        }
        v->setAttribute(Qt::WA_DeleteOnClose);
        if (datos.libre)
            v->show();
        else
            MostrarFichaNoModal(v);
    });
}

// Shows the search dialog over a table; when the user chooses a row, its
// code goes into `codigo`, its name into `nombre`, and the focus moves past
// the code field as if the user had typed it (so the field's own check runs).
void AbrirBusqueda(QWidget* codigo, QWidget* nombre, const QString& tabla, const QString& campoCodigo,
                   const QString& campoNombre, bool actualiza, const QString& campoBusqueda = QString(),
                   bool seleccionMultiple = false, bool soloCompuestos = false);

// Checks a typed code against its master table: shows the record's name in
// `nombre`, or, when the code is missing, offers to create it in the table's
// own window, and marks the name " ¡¡ NO EXISTE !! " until the code exists.
// The calling window learns which field to come back to through its
// "CreandoAlta" property, set to the field's "Index" property.
void OfrecerAltaCodigo(dao::Database& bd, QWidget* codigo, QWidget* nombre, const QString& tabla,
                       const QString& campoNombre);

} // namespace brv

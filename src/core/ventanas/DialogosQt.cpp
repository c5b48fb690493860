#include "core/ventanas/DialogosQt.h"

#include "core/ventanas/frmCarpetas.h"
#include "core/ventanas/frmPreguntaContrasena.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace brv {
namespace {

QWidget* padre() { return QApplication::activeWindow(); }

RespuestaDialogo mensaje(const PeticionDialogo& p)
{
    QMessageBox caja(padre());
    caja.setWindowTitle(p.titulo);
    caja.setText(p.texto);
    switch (p.icono) {
    case Icono::Ninguno: caja.setIcon(QMessageBox::NoIcon); break;
    case Icono::Informacion: caja.setIcon(QMessageBox::Information); break;
    case Icono::Pregunta: caja.setIcon(QMessageBox::Question); break;
    case Icono::Exclamacion: caja.setIcon(QMessageBox::Warning); break;
    case Icono::Critico: caja.setIcon(QMessageBox::Critical); break;
    }
    struct Boton { QMessageBox::ButtonRole rol; const char* texto; Respuesta r; };
    std::vector<Boton> botones;
    switch (p.botones) {
    case Botones::Aceptar: botones = {{QMessageBox::AcceptRole, "Aceptar", Respuesta::Aceptar}}; break;
    case Botones::AceptarCancelar:
        botones = {{QMessageBox::AcceptRole, "Aceptar", Respuesta::Aceptar},
                   {QMessageBox::RejectRole, "Cancelar", Respuesta::Cancelar}};
        break;
    case Botones::SiNo:
        botones = {{QMessageBox::YesRole, "Sí", Respuesta::Si}, {QMessageBox::NoRole, "No", Respuesta::No}};
        break;
    case Botones::SiNoCancelar:
        botones = {{QMessageBox::YesRole, "Sí", Respuesta::Si},
                   {QMessageBox::NoRole, "No", Respuesta::No},
                   {QMessageBox::RejectRole, "Cancelar", Respuesta::Cancelar}};
        break;
    case Botones::ReintentarCancelar:
        botones = {{QMessageBox::AcceptRole, "Reintentar", Respuesta::Reintentar},
                   {QMessageBox::RejectRole, "Cancelar", Respuesta::Cancelar}};
        break;
    }
    std::vector<QPushButton*> creados;
    for (const Boton& b : botones)
        creados.push_back(caja.addButton(QString::fromUtf8(b.texto), b.rol));
    caja.setDefaultButton(creados.front());
    if (botones.size() == 1)
        caja.setEscapeButton(creados.front());
    caja.exec();
    RespuestaDialogo r;
    r.boton = botones.back().r; // closed through the close box: the last choice (cancel or no)
    for (size_t i = 0; i < creados.size(); ++i)
        if (caja.clickedButton() == creados[i])
            r.boton = botones[i].r;
    return r;
}

} // namespace

void DialogosQt::restablecerPuntero()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

RespuestaDialogo DialogosQt::mostrar(const PeticionDialogo& p)
{
    RespuestaDialogo r;
    switch (p.tipo) {
    case PeticionDialogo::Tipo::Mensaje:
        return mensaje(p);
    case PeticionDialogo::Tipo::Texto: {
        if (p.oculto) {
            // Masked questions (passwords) use the program's own question dialog.
            frmPreguntaContrasena d(padre());
            d.pregunta = p.texto;
            d.titulo = p.titulo;
            d.defecto = p.valorInicial;
            d.exec();
            r.texto = d.Resultado1;
            r.boton = !d.Eleccion ? Respuesta::Cerrar : d.Cancelada ? Respuesta::Cancelar : Respuesta::Aceptar;
            return r;
        }
        bool ok = false;
        r.texto = QInputDialog::getText(padre(), p.titulo, p.texto,
                                        p.oculto ? QLineEdit::Password : QLineEdit::Normal,
                                        p.valorInicial, &ok);
        r.boton = ok ? Respuesta::Aceptar : Respuesta::Cancelar;
        return r;
    }
    case PeticionDialogo::Tipo::AbrirFichero:
        r.texto = QFileDialog::getOpenFileName(padre(), p.titulo, p.valorInicial, p.filtro);
        break;
    case PeticionDialogo::Tipo::GuardarFichero:
        r.texto = QFileDialog::getSaveFileName(padre(), p.titulo, p.valorInicial, p.filtro);
        break;
    case PeticionDialogo::Tipo::Color: {
        const QColor c = QColorDialog::getColor(QColor(p.valorInicial), padre(), p.titulo);
        r.texto = c.isValid() ? c.name() : QString();
        break;
    }
    case PeticionDialogo::Tipo::Carpeta: {
        frmCarpetas d(padre());
        d.carpeta = p.valorInicial;
        d.exec();
        r.texto = d.Resultado;
        r.boton = d.Eleccion ? Respuesta::Aceptar : Respuesta::Cancelar;
        return r;
    }
    }
    r.boton = r.texto.isEmpty() ? Respuesta::Cancelar : Respuesta::Aceptar;
    return r;
}

} // namespace brv

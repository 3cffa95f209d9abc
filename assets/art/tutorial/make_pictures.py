#!/usr/bin/env python3
"""Writes the tutorial pages' pictures: 160 x 120 drawings of controls and of the battle."""
import os

INK = "#3B2F2A"
L = f'stroke="{INK}" stroke-width="3" stroke-linejoin="round" stroke-linecap="round"'
HERE = os.path.dirname(os.path.abspath(__file__))


def mouse(side):
    lit = "#E8B44C"
    left = lit if side == "left" else "#F6EEDF"
    right = lit if side == "right" else "#F6EEDF"
    return (f'<path d="M50 44 Q50 10 80 10 L80 56 L50 56 Z" fill="{left}" {L}/>'
            f'<path d="M110 44 Q110 10 80 10 L80 56 L110 56 Z" fill="{right}" {L}/>'
            f'<path d="M50 56 L110 56 L110 80 Q110 112 80 112 Q50 112 50 80 Z" fill="#F6EEDF" {L}/>'
            f'<rect x="75" y="22" width="10" height="18" rx="5" fill="#C9C2B8" {L} stroke-width="2"/>')


PICTURES = {
    "mouse_left": mouse("left"),
    "mouse_right": mouse("right"),
    "joystick": (f'<circle cx="80" cy="60" r="50" fill="#3B2F2A" opacity="0.25"/>'
                 f'<circle cx="80" cy="60" r="50" fill="none" {L}/>'
                 f'<circle cx="98" cy="50" r="24" fill="#F6EEDF" {L}/>'
                 f'<path d="M40 60 l10 -8 l0 16 Z M120 60 l-10 -8 l0 16 Z M80 20 l-8 10 l16 0 Z M80 100 l-8 -10 l16 0 Z" fill="{INK}"/>'),
    "finger": (f'<circle cx="80" cy="36" r="26" fill="#BFE9FF" opacity="0.6"/>'
               f'<circle cx="80" cy="36" r="16" fill="none" stroke="#2F8C8C" stroke-width="3"/>'
               f'<path d="M68 112 L68 46 Q68 34 80 34 Q92 34 92 46 L92 70 L112 74 Q122 78 120 90 L114 112 Z" fill="#FBE3CF" {L}/>'),
    "drag": (f'<path d="M20 90 Q60 30 120 40" fill="none" stroke="#2F8C8C" stroke-width="6" stroke-dasharray="10 8" stroke-linecap="round"/>'
             f'<path d="M120 40 l-14 -8 l2 16 Z" fill="#2F8C8C"/>'
             f'<path d="M58 118 L58 62 Q58 50 70 50 Q82 50 82 62 L82 84 L100 88 Q110 92 108 104 L104 118 Z" fill="#FBE3CF" {L}/>'),
    "accept": (f'<circle cx="80" cy="60" r="44" fill="#2F8C8C" {L}/>'
               f'<circle cx="80" cy="60" r="32" fill="none" stroke="#FFF7E8" stroke-width="3" opacity="0.6"/>'
               f'<path d="M62 60 L76 74 L100 46" fill="none" stroke="#FFF7E8" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>'),
    "skill": (f'<circle cx="80" cy="60" r="44" fill="#E8B44C" {L}/>'
              f'<path d="M54 76 L84 40 L82 58 L106 50 L76 86 L78 68 Z" fill="#FFF7E8" {L}/>'),
    "foxfire": (f'<circle cx="80" cy="64" r="52" fill="#BFE9FF" opacity="0.35"/>'
                f'<path d="M80 30 Q104 58 96 78 Q90 94 80 94 Q70 94 64 78 Q58 60 80 30 Z" fill="#EAF8FF" {L}/>'
                f'<path d="M80 56 Q90 70 86 80 Q80 88 74 80 Q72 70 80 56 Z" fill="#BFE9FF"/>'
                f'<circle cx="30" cy="40" r="12" fill="#8FBF5A" {L}/><path d="M24 28 q6 -8 12 0" fill="none" stroke="#F6EEDF" stroke-width="3" opacity="0.8"/>'
                f'<circle cx="132" cy="92" r="12" fill="#D9553A" {L}/><path d="M126 80 q6 -8 12 0" fill="none" stroke="#F6EEDF" stroke-width="3" opacity="0.8"/>'),
    "burn": (f'<path d="M70 36 Q90 60 84 76 Q80 88 70 88 Q60 88 56 76 Q52 60 70 36 Z" fill="#EAF8FF" {L}/>'
             f'<circle cx="104" cy="56" r="16" fill="#5A4032" {L}/>'
             f'<path d="M86 40 l10 6 M120 36 l-6 10 M124 72 l-10 -4" {L} stroke="#E0643C" stroke-width="4"/>'
             f'<path d="M96 30 q4 -10 0 -18 M110 30 q4 -10 0 -18" fill="none" stroke="#8C5A3C" stroke-width="3" opacity="0.6" stroke-linecap="round"/>'),
    "tags": (f'<rect x="8" y="18" width="40" height="24" rx="12" fill="#E0643C" {L}/>'
             f'<rect x="8" y="50" width="40" height="24" rx="12" fill="#8FBF5A" {L}/>'
             f'<rect x="8" y="82" width="40" height="24" rx="12" fill="#E8B44C" {L}/>'
             f'<path d="M58 62 L76 62 M70 54 L78 62 L70 70" fill="none" {L}/>'
             f'<path d="M86 56 L152 56 Q150 100 119 104 Q88 100 86 56 Z" fill="#F6EEDF" {L}/>'
             f'<path d="M96 56 Q104 40 116 50 Q126 36 140 56" fill="#D9553A" {L}/>'
             f'<path d="M108 34 q4 -8 0 -16 M126 34 q4 -8 0 -16" fill="none" stroke="#8C5A3C" stroke-width="3" opacity="0.6" stroke-linecap="round"/>'),
    "relic": (f'<path d="M80 14 L96 46 L132 50 L106 74 L112 108 L80 92 L48 108 L54 74 L28 50 L64 46 Z" fill="#BB99FF" {L}/>'
              f'<circle cx="80" cy="62" r="14" fill="#FFF7E8" {L} stroke-width="2"/>'),
    "storm": (f'<path d="M36 62 Q30 36 58 34 Q66 14 90 20 Q112 16 120 38 Q140 42 136 62 Z" fill="#8C8CA0" {L}/>'
              f'<path d="M84 62 L70 88 L86 88 L76 112 L104 80 L88 80 L98 62 Z" fill="#E8B44C" {L}/>'
              f'<path d="M44 76 l-6 14 M58 74 l-6 14 M120 74 l-6 14" {L} stroke="#2F8C8C"/>'),
}

for name, body in PICTURES.items():
    with open(os.path.join(HERE, name + ".svg"), "w", encoding="utf-8") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="160" height="120" viewBox="0 0 160 120">{body}</svg>\n')

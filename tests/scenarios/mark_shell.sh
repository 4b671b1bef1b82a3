#!/bin/sh
# Stands in for the command interpreter: leaves a mark and exits at once.
echo "shell ran" > mark.txt
